#pragma once
// What the grids of the purchase process detail form show, decided apart from the widgets: the
// cell style of a participant's row, the hint texts, and when a participant's price columns may
// be typed in.
#include "platform/db/variant.h"

#include <QColor>
#include <QFont>
#include <QString>

// A cell style: background, text colour and font.
struct EstiloCelula {
    QColor fundo;
    QColor texto;
    QFont fonte;
};

// The styles of the form.
EstiloCelula AzulClaro();
EstiloCelula AmereloClaro();
EstiloCelula AzulVencedor();
EstiloCelula AmareloVencedor();
EstiloCelula Valor_Ideal();
EstiloCelula Padrao();

// Whether slot n won the row's material: by its own flag when several winners are allowed, by
// the row's winning slot otherwise.
bool LinhaVencedora(bool variosVencedores, long long vencedorSlot, long long vencedorLinha, int n);
// The style of a row of slot n: light cyan for odd slots, light yellow for even ones, bold blue
// on the winner's colour for a winning row.
EstiloCelula EstiloParticipante(int n, bool vencedora);

// The hint of a price: nothing for Null, "Valor Ideal" at 0, else how far from the lowest, as
// "1.234,50% maior que o ideal" or "3,00% menor que o ideal" whatever the system's locale.
QString HintPreco(const vex::platform::Variant &percentual);
// The hint of a material: code, name, requester and requested brand, one line each.
QString HintMaterial(const QString &codigo, const QString &nome, const QString &solicitante,
                     const QString &marca);

// A participant's price columns may be typed in only while it is open ("0").
bool ColunasGravaveis(const QString &encerrada);
