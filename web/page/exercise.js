// An exercise: the task, the prediction as large bit toggles in step with
// the sum readouts, a sum typed, gates predicted, Check and Next, the
// verdict and the tally, all as the module words them.
import { byId, element, setText } from './dom.js';
import { gateList } from './gate_list.js';

// `labels` are the drawing's labels: a click on a sum bit's readout
// predicts that bit too.
export function buildExercise(adder, show, layoutSoon, labels) {
    const box = byId('exercise');
    const task = byId('exercise-task');
    const predictedSum = byId('predicted-sum');
    const gatePredictions = byId('gate-predictions');
    const checkButton = byId('check');
    const nextButton = byId('next');
    const verdict = byId('verdict');
    const tally = byId('tally');
    const gates = gateList(byId('exercise-gate'), adder.page, (gate) => show(adder.cycleGate(gate)));

    // A toggle for each sum bit, the highest first, as the panel lists
    // them; a click on the bit's readout predicts it too.
    const sumBits = [];
    adder.page.labels.forEach((look, i) => {
        if (look.sumBit === undefined)
            return;
        sumBits.push(look.sumBit);
        labels[i].addEventListener('click', () => show(adder.cycleSumBit(look.sumBit)));
    });
    const bitToggles = sumBits.sort((x, y) => y - x).map((bit) => {
        const toggle = element('button', { type: 'button', className: 'toggle' });
        toggle.addEventListener('click', () => show(adder.cycleSumBit(bit)));
        byId('prediction').append(toggle);
        return toggle;
    });

    function typeSum() {
        const typed = predictedSum.value.trim();
        if (typed !== '')
            show(adder.typeSum(typed));
    }
    predictedSum.addEventListener('change', typeSum);
    predictedSum.addEventListener('keydown', (event) => {
        if (event.key === 'Enter')
            typeSum();
    });
    checkButton.addEventListener('click', () => show(adder.check(predictedSum.value.trim())));
    nextButton.addEventListener('click', () => {
        const [bits] = crypto.getRandomValues(new Uint32Array(1));
        show(adder.nextTask(bits));
    });

    let predicting = false;
    function showExercise(panel) {
        if (box.hidden === panel.shown) {
            box.hidden = !panel.shown;
            layoutSoon();
        }
        predicting = panel.predicting;
        if (!panel.shown)
            return;
        setText(task, panel.task);
        panel.bits.forEach(([caption, mark, name], i) => {
            const toggle = bitToggles[i];
            toggle.textContent = caption;
            toggle.className = mark ? `toggle ${mark}` : 'toggle';
            toggle.setAttribute('aria-label', name);
        });
        if (document.activeElement !== predictedSum)
            predictedSum.value = panel.sum;
        predictedSum.disabled = !predicting;
        gates.name(panel.gates);
        setText(gatePredictions, panel.gatesText);
        byId('exercise-gate').disabled = !predicting;
        // The focus is not lost with Check: the check moves it to Next.
        if (!predicting && document.activeElement === checkButton)
            nextButton.focus();
        checkButton.disabled = !predicting;
        setText(verdict, panel.verdict);
        setText(tally, panel.tally);
    }

    return {
        buildGates: gates.build,
        show(update) {
            if (update.exercise)
                showExercise(update.exercise);
        },
    };
}
