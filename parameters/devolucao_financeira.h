#pragma once
// The financial-return options of the parameters editor ('AB' abatement, 'TR' receivable title,
// 'AD' advance, 'OC' occurrence) and the two defaults they offer. With the switch off at most one
// option may be on and both defaults follow it; with it on the user chooses each default among
// the options that are on. These functions decide; the editor shows and writes.
#include "platform/db/variant.h"

#include <QString>
#include <QStringList>

#include <optional>

struct OpcoesDevolucao {
    bool ab = false;
    bool tr = false;
    bool ad = false;
    bool oc = false;

    bool Marcada(const QString &Codigo) const;
};

// The four codes in the order the defaults offer them.
const QStringList &CodigosDevolucao();
// The column of an option's box.
QString ColunaDaOpcao(const QString &Codigo);
// The columns whose edits an option enables, with the colour pair's disabled side being the menu
// colour ('TR') or the button face (the others).
QStringList ColunasDoGrupo(const QString &Codigo);
bool GrupoUsaCorMenu(const QString &Codigo);

// What the default lists offer: the ticked options in order, then always 'SD'.
QStringList CodigosOferecidos(const OpcoesDevolucao &Opcoes);
// The first ticked option in the order 'AB', 'TR', 'AD', 'OC'; empty when none.
QString PrimeiraOpcaoMarcada(const OpcoesDevolucao &Opcoes);

// The defaults to show and store (Null clears), or the refusal of a tick.
struct DefaultsDevolucao {
    QString recusa; // not empty: show it, untick the option and stop
    vex::platform::Variant suprimento;
    vex::platform::Variant materiaPrima;
};

// An option's handler. `Opcoes` is the state after the change (the option's own flag included);
// `AtualSuprimento`/`AtualMateriaPrima` are the codes the lists show (Null when none).
DefaultsDevolucao TrataOpcaoDevolucao(const QString &Codigo, const OpcoesDevolucao &Opcoes,
                                      bool PermiteAlterar,
                                      const vex::platform::Variant &AtualSuprimento,
                                      const vex::platform::Variant &AtualMateriaPrima);

// The switch's handler, after the three options took its state.
DefaultsDevolucao TrataPermiteAlterar(bool PermiteAlterar, const OpcoesDevolucao &Opcoes);
