/*
 * Keeps a recipient's tags in a plain list: adding appends without looking for an equal
 * placeholder, so among duplicates the lookup finds the earliest.
 */
#include "platform/notify/tentidade.h"

void TEntidade::adicionarTag(const TTag &tag)
{
    ListaTags.push_back(tag);
}

void TEntidade::adicionarTag(const QString &variavel, const vex::platform::Variant &valor)
{
    ListaTags.emplace_back(variavel, valor);
}

const TTag *TEntidade::Tag(const QString &variavel) const
{
    for (const TTag &tag : ListaTags) {
        if (tag.variavel.compare(variavel, Qt::CaseInsensitive) == 0)
            return &tag;
    }
    return nullptr;
}
