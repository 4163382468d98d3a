#pragma once
// What the parameters row's rule book needs of the editor showing the row: the company chosen in
// it, the texts its controls show, two captions, its "DIFAL" and "Ressarcimento" tabs and the focus
// of a column's control. The editor form implements it; the list's rule book reads the editor only
// through it.
#include "platform/db/variant.h"

#include <QString>

// The tabs a rule opens before it moves the focus.
enum class AbaParametros { Nenhuma, Difal, Ressarcimento };

// The company chosen in the editor, found by its key.
struct EmpresaEditor {
    vex::platform::Variant Codigo; // Null when none is chosen
    QString Nome;
};

class EditorParametros {
public:
    virtual ~EditorParametros() = default;

    virtual EmpresaEditor EmpresaEscolhida() const = 0;
    // The text shown in the edit of a column (REQUISICAO_SAIDA, APLICACAO_DIRETA, ENTRADA_BALANCO,
    // DEVOLUCAO_ENTRADA, CODIGO_OBJETO_CUSTO_DIFAL).
    virtual QString TextoDaEdicao(const QString &Coluna) const = 0;
    // The text of the label showing DESC_AUTO_TEXTO_PROCESSO_WEB.
    virtual QString TextoAutoTextoProcessoWeb() const = 0;
    // The caption of the check box of a column (GERAR_TITULO_PAGAR_DIFAL,
    // VENCIMENTO_PROXIMO_MES_DIFAL).
    virtual QString LegendaDaCaixa(const QString &Coluna) const = 0;
    virtual void AtivaAba(AbaParametros Aba) = 0;
    // Moves the focus to the control of a column when it can take it; selects its text when asked.
    virtual void FocaColuna(const QString &Coluna, bool SelecionaTexto) = 0;
};
