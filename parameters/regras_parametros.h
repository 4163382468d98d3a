#pragma once
// The rule book of the parameters row: the checks and derived values that every post of the row
// goes through, as one ordered table. A rule either sets values of the row or checks it; the first
// check that fails shows its message, opens its tab, moves the focus to its column's control and
// aborts the post silently, so that no later rule runs.
#include "parameters/editor_parametros.h"
#include "platform/ui/dialog_service.h"

#include <QString>

#include <functional>
#include <vector>

class AgendaJobsParametros;

namespace vex::platform {
class Dataset;
class Field;
} // namespace vex::platform

// The row being posted and the editor showing it (none while no editor is bound).
class LinhaParametros {
public:
    LinhaParametros(vex::platform::Dataset &Linha, EditorParametros *Editor,
                    AgendaJobsParametros *Agenda = nullptr);

    vex::platform::Field *Campo(const char *Coluna) const;
    vex::platform::Variant Valor(const char *Coluna) const;
    // A flag is on when it holds 1; Null counts as 0.
    bool Ligado(const char *Coluna) const;
    // Null, or an empty text.
    bool Vazio(const char *Coluna) const;
    // Empty once its text is trimmed.
    bool Branco(const char *Coluna) const;
    // Blank, or the number 0.
    bool BrancoOuZero(const char *Coluna) const;
    // A code kept as text (a current account, "45210-3"): blank, or the text "0".
    bool TextoBrancoOuZero(const char *Coluna) const;
    QString Texto(const char *Coluna) const;
    double Numero(const char *Coluna) const;
    void Define(const char *Coluna, const vex::platform::Variant &Valor) const;
    void Limpa(const char *Coluna) const;

    EditorParametros *Editor() const { return editor_; }
    // Schedules the row's server jobs (none when the rules run without the list).
    AgendaJobsParametros *Agenda() const { return agenda_; }
    vex::platform::Dataset &Dados() const { return linha_; }
    // The company chosen in the editor; the row's own without an editor.
    vex::platform::Variant EmpresaEscolhida() const;

private:
    vex::platform::Dataset &linha_;
    EditorParametros *editor_;
    AgendaJobsParametros *agenda_;
};

struct RegraParametros {
    int Numero;
    // Sets what the rule sets and answers whether the row passes it.
    std::function<bool(LinhaParametros &)> Aplica;
    // The message of a failing check, built when it is shown.
    std::function<QString(const LinhaParametros &)> Mensagem;
    vex::platform::Message Tipo = vex::platform::Message::Information;
    // The column whose control takes the focus; empty for none.
    QString Foco;
    AbaParametros Aba = AbaParametros::Nenhuma;
    bool SelecionaTexto = false;
    // Shown as a box titled "Atenção" instead of a plain message dialog.
    bool CaixaAtencao = false;
};

// The rules in the order they run.
const std::vector<RegraParametros> &RegrasParametros();

// Runs the rule book on the row being posted.
void AplicaRegrasParametros(vex::platform::Dataset &Linha, EditorParametros *Editor,
                            AgendaJobsParametros *Agenda = nullptr);
