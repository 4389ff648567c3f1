/*
 * Gives Qt a factory that wraps two widget classes in accessible objects of their own, chosen by
 * the exact class name Qt passes.
 */
#include "accessibility.h"

#include "button_accessible.h"
#include "schematic_accessible.h"
#include "schematic_view.h"
#include "tbutton.h"

#include <QAccessible>

namespace nand_adder {

namespace {
QAccessibleInterface* windowAccessible(const QString& className, QObject* object)
{
    if (className == QLatin1String(TButton::staticMetaObject.className()))
        return new ButtonAccessible(static_cast<TButton*>(object));
    if (className == QLatin1String(SchematicView::staticMetaObject.className()))
        return new SchematicAccessible(static_cast<SchematicView*>(object));
    return nullptr;
}
}  // namespace

void installAccessibility()
{
    // The initializer of a static runs once, so repeated calls install the factory only once.
    static const bool installed = [] {
        QAccessible::installFactory(windowAccessible);
        return true;
    }();
    (void)installed;
}

}  // namespace nand_adder
