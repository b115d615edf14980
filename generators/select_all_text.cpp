/*
 * Selects an edit box's text from offset zero to one past where its last line ends.
 */
#include "generators/select_all_text.h"

using namespace platform;

void SelectAllText(ComponentRef box)
{
    auto lastLine = EditLineCount(box);
    SetEditSelection(box, 0, EditLineEnd(box, lastLine) + 1);
}
