#pragma once
// One recipient party of a notification, with the values of the placeholders of its messages.
#include "platform/notify/ttag.h"

#include <memory>
#include <vector>

class TEntidade {
public:
    explicit TEntidade(long long idEntidade = 0) : idEntidade(idEntidade) {}

    // The party's ORBEQ_VEN.ENTIDADE.ID_ENTIDADE.
    long long idEntidade = 0;
    // The tags in the order they were added.
    std::vector<TTag> ListaTags;

    void adicionarTag(const TTag &tag);
    void adicionarTag(const QString &variavel, const vex::platform::Variant &valor);
    // The first tag whose placeholder equals variavel without regard to case, or nullptr.
    const TTag *Tag(const QString &variavel) const;
};

// The recipients a caller hands to the composer.
using TListaEntidades = std::vector<std::shared_ptr<TEntidade>>;
