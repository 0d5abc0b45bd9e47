// The busy text shown while one file entry is undone.
#include "undo/file_undo.h"

#include "journal/text.h"

std::string UndoingText(const std::string& path)
{
    return "Undoing " + FileNamePart(path) + "...";
}
