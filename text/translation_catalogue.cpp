/*
 * Splits the table into entries, sorts them and finds them by binary search. The entries are views
 * into m_table, so that string must not change once the constructor has run.
 */
#include "translation_catalogue.h"

#include <algorithm>
#include <tuple>
#include <utility>

namespace nand_adder {

TranslationCatalogue::TranslationCatalogue(std::string table) : m_table(std::move(table))
{
    // A view of the member, not of the parameter, which has been moved from.
    const std::string_view all = m_table;
    std::size_t at = 0;
    // The next field, ended by a NUL; nothing once none is left whole.
    auto field = [&](std::string_view& into) {
        const std::size_t end = all.find('\0', at);
        if (end == std::string_view::npos)
            return false;
        into = all.substr(at, end - at);
        at = end + 1;
        return true;
    };
    Entry entry;
    while (field(entry.context) && field(entry.text) && field(entry.translation))
        if (!entry.translation.empty())
            m_entries.push_back(entry);
    // Sorted in place: a few hundred entries, once; std::sort would add
    // some 3 KB to the page's module.
    const auto before
        = [](const Entry& x, const Entry& y) { return std::tie(x.context, x.text) < std::tie(y.context, y.text); };
    // Equal entries are not swapped, so duplicates keep the table's order and find() returns the
    // first.
    for (std::size_t i = 1; i < m_entries.size(); ++i)
        for (std::size_t j = i; j > 0 && before(m_entries[j], m_entries[j - 1]); --j)
            std::swap(m_entries[j], m_entries[j - 1]);
}

std::string_view TranslationCatalogue::find(std::string_view context, std::string_view text) const
{
    const auto found
        = std::lower_bound(m_entries.begin(), m_entries.end(), std::tie(context, text),
                           [](const Entry& e, const auto& wanted) { return std::tie(e.context, e.text) < wanted; });
    // lower_bound gives the first entry not below the wanted one, which may be a different text.
    if (found == m_entries.end() || found->context != context || found->text != text)
        return {};
    return found->translation;
}

std::string TranslationCatalogue::operator()(const Message& message) const
{
    const std::string_view translation = find(message.context ? message.context : "", message.text ? message.text : "");
    // Empty can only mean "not found" here, as the constructor drops empty translations.
    return translation.empty() ? englishText(message) : fillIn(translation, message.values);
}

}  // namespace nand_adder
