/*
 * Walks the pages of a laid-out model in order and gathers, as standard strings, the text of each
 * item found under one name.
 */
#include "tests/platform/report/page_texts.h"

#include <QString>

namespace vex::test {

std::vector<std::string> ItemTexts(const vex::platform::PageModel &model, const char *item)
{
    std::vector<std::string> texts;
    for (const vex::platform::ModelPage &page : model.pages)
        for (const vex::platform::PlacedItem *placed : page.FindAll(QString::fromLatin1(item)))
            texts.push_back(placed->text.toStdString());
    return texts;
}

} // namespace vex::test
