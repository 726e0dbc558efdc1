/*
 * Walks the arguments once from left to right, looks up each dashed one by its exact name in the
 * caller's table, and stops at the first fault, which it returns as a finished message.
 */
#include "ArgumentShape.h"

#include <algorithm>

namespace {

constexpr std::string_view OptionsEnd = "--";

// An argument that a code or a value cannot be: a dash and more. "-" alone names standard input.
bool LooksLikeOption(std::string_view arg) {
    return arg.size() > 1 && arg.front() == '-';
}

// The result points into options, so it lives only as long as that table; null means no name
// matched.
const OptionForm* FindOption(std::string_view name, std::span<const OptionForm> options) {
    const auto found =
        std::find_if(options.begin(), options.end(),
                     [name](const OptionForm& option) { return option.Name == name; });
    return found == options.end() ? nullptr : &*found;
}

} // namespace

std::optional<std::string> FindMisshapenArgument(std::span<const std::string> args,
                                                 std::span<const OptionForm> options) {
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string_view arg = args[i];
        // Tested before the dash test, which "--" would also pass and then fail as an unknown
        // option.
        if (arg == OptionsEnd) {
            return std::nullopt;
        }
        if (!LooksLikeOption(arg)) {
            continue;
        }
        // Without "=", find gives npos and substr keeps the whole argument; "--json=a=b" is cut at
        // the first "=" to "--json".
        const std::size_t equals = arg.find('=');
        const std::string_view name = arg.substr(0, equals);
        const OptionForm* option = FindOption(name, options);
        if (option == nullptr) {
            return "unknown option " + std::string(arg) +
                   "; a code that starts with a dash goes after --";
        }
        if (option->ValueName.empty()) {
            if (equals != std::string_view::npos) {
                return std::string(name) + " takes no value: " + std::string(arg);
            }
            continue;
        }
        if (equals != std::string_view::npos) {
            continue; // the value is the rest, whatever it holds
        }
        // The end test comes first so that args[i + 1] exists. A value such as "-5" counts as
        // missing here and has to be joined with "=", while "-" alone is accepted.
        if (i + 1 == args.size() || LooksLikeOption(args[i + 1])) {
            return std::string(name) + ": the value " + option->ValueName + " is missing";
        }
        ++i; // the value
    }
    return std::nullopt;
}
