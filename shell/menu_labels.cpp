// Texts and sizes of the quick-undo menu.
#include "shell/menu_labels.h"

#include <algorithm>
#include <cstdio>
#include <vector>

#include "ui/text_helpers.h"

namespace {

// printf into a buffer that grows, so an overlong part is cut by FitMenuText
// afterwards instead of overrunning anything.
template <typename... Args>
std::string Format(const char* format, Args... args)
{
    int size = std::snprintf(nullptr, 0, format, args...);
    if (size <= 0) return std::string();
    std::vector<char> buffer(size_t(size) + 1);
    std::snprintf(buffer.data(), buffer.size(), format, args...);
    return std::string(buffer.data(), size_t(size));
}

std::string NameOf(const ActionRecord& r)
{
    // ProgramName is a char[9] that a damaged journal may fill without a terminator.
    const char* end = std::find(r.ProgramName, r.ProgramName + sizeof r.ProgramName, '\0');
    return std::string(r.ProgramName, end);
}

} // namespace

int MenuEntryCount(int listCount, int undoMenuSize)
{
    int size = std::clamp(undoMenuSize, 1, MenuEntryLimit);
    return std::clamp(listCount, 0, size);
}

std::string FitMenuText(std::string text)
{
    if (text.size() <= MenuTextLimit) return text;
    text.resize(MenuTextLimit - 3);
    return text + "...";
}

std::string FileGroupLabel(const ActionRecord& first, int count)
{
    std::string place = ShortenPath(count == 1 ? first.Path : FolderOfPath(first.Path), 20);
    if (!first.IsExplorer) {
        std::string action = ActionName(first.ActionType);
        char initial = action.empty() ? ' ' : action[0];
        // The name tables are capitalised; the label wants the verb in lower case.
        if (initial >= 'A' && initial <= 'Z') initial = char(initial + 32);
        std::string rest = action.empty() ? std::string() : action.substr(1);
        std::string program = CapitalizeName(NameOf(first));
        return FitMenuText(Format("%s %c%s of %s", program.c_str(), initial, rest.c_str(), place.c_str()));
    }
    if (count == 1) return FitMenuText(Format("%s of %s", ExplorerActionName(first.ActionType), place.c_str()));
    return FitMenuText(Format("%s {%d} from %s", ExplorerActionName(first.ActionType), count, place.c_str()));
}

std::string RedoLabel(const ActionRecord& first, int count)
{
    std::string name = NameOf(first);
    std::string inner;
    if (count == 1) {
        std::string place = ShortenPath(first.Path, 20);
        inner = Format("%s %s of %s", name.c_str(), ActionName(first.ActionType), place.c_str());
    } else {
        std::string place = ShortenPath(FolderOfPath(first.Path), 20);
        inner = Format("%s %ss (%d) from %s", name.c_str(), ActionName(first.ActionType), count, place.c_str());
    }
    return FitMenuText("Redo " + inner);
}
