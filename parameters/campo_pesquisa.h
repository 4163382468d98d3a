#pragma once
// A lookup field of the parameters editor: a code edit, its search button and its description.
// The button (and F3 in the edit) picks a code from a search dialog; leaving the edit looks the
// code up, writes its description (and the stored key behind a visible code) and refuses an
// unknown one. One class serves every member; a definition says what each one searches, reads
// and says.
#include "platform/ui/dialog_service.h"

#include <QObject>
#include <QString>

#include <functional>
#include <vector>

class CampoPesquisa;
class QToolButton;
class TF_Parametros_Materiais_Detalhe;

namespace vex::platform {
class DBEdit;
class Field;
class Variant;
} // namespace vex::platform

// What the button checks before it searches.
enum class GuardaPesquisa { Nenhuma, Botao, Edicao };
// How the button writes the chosen value into the column.
enum class GravacaoPesquisa { Numero, Texto, ComoRetornado };
// The company a member's search and lookup are restricted to.
enum class EmpresaPesquisa { Nenhuma, Linha, Escolhida, Sessao };

enum class SaidaPesquisa {
    K1,      // description only, no message
    K1Chave, // description and stored key, in any case, no message
    K2,      // checked description (and stored key)
    K3,      // checked movement type
    K4,      // auto text of notification process 2, shown in the label only
    Layout,  // an active export layout
    Propria, // the member's own exit
};

struct DefinicaoPesquisa {
    const char *coluna;
    GuardaPesquisa guarda = GuardaPesquisa::Nenhuma;
    // The search: "%EMPRESA%" stands for the member's company code.
    const char *sql = nullptr;
    int retorno = 1;
    int campo = 2;
    int operador = 3;
    GravacaoPesquisa gravacao = GravacaoPesquisa::ComoRetornado;
    bool f3 = true;

    SaidaPesquisa saida = SaidaPesquisa::K2;
    // Acts in any state, not only while the row is edited or inserted.
    bool sempre = true;
    // The lookup: table, its description column and the column matched by the code.
    const char *tabela = nullptr;
    const char *campoDescricao = "DESCRICAO";
    const char *campoCodigo = nullptr;
    // An extra condition, "%EMPRESA%" standing for the member's company code.
    const char *condicao = nullptr;
    EmpresaPesquisa empresa = EmpresaPesquisa::Nenhuma;
    // The stored key the code stands for, and its column in the table.
    const char *colunaChave = nullptr;
    const char *campoChave = nullptr;

    // Refusing an unknown code.
    const char *mensagem = nullptr;
    vex::platform::Message tipo = vex::platform::Message::Warning;
    bool foco = true;
    bool aborta = true;
    // The agent's entity must be active.
    bool agente = false;

    // A member's own exit, own search statement (instead of `sql`), own writing of the chosen
    // value (instead of `gravacao`), and the first-generation search with :WordSearch.
    std::function<void(CampoPesquisa &)> saidaPropria;
    std::function<QString(CampoPesquisa &)> sqlProprio;
    std::function<void(CampoPesquisa &, const vex::platform::Variant &)> gravacaoPropria;
    bool pesquisaPalavra = false;
    // The exit run by the button skips the check of the DIFAL cost object against its account.
    bool semValidarObjetoCusto = false;

    // K3: what the movement type must be (nullptr or -1: anything), and the message when it is not.
    const char *mensagemDivergente = nullptr;
    const char *classificacao = nullptr;
    const char *operacao = nullptr;
    int incide = -1;
    int atribuiZero = -1;
};

// The lookup members of the editor.
const std::vector<DefinicaoPesquisa> &MembrosPesquisa();

class CampoPesquisa : public QObject {
    Q_OBJECT
public:
    CampoPesquisa(TF_Parametros_Materiais_Detalhe &editor, const DefinicaoPesquisa &definicao);

    const DefinicaoPesquisa &Definicao() const { return definicao_; }
    vex::platform::DBEdit *Edicao() const { return edicao_; }
    QToolButton *Botao() const { return botao_; }

    // The button's steps: guard, focus, search, write the chosen value, leave.
    void BotaoClick();
    // Leaving the edit.
    void Saida();

    TF_Parametros_Materiais_Detalhe &Editor() const { return editor_; }
    vex::platform::Field *Campo(const char *coluna) const;
    // The field of the member's description.
    vex::platform::Field *CampoDescricao() const;
    QString Empresa() const;
    QString ComEmpresa(const char *texto) const;
    bool Editando() const;
    // Shows the member's message, clears what an unknown code clears, and ends as the member says.
    void Recusa(const QString &mensagem, vex::platform::Message tipo);
    void LimpaDescricao();
    // Moves the focus back to the edit when it can take it.
    void VoltaFoco();

private:
    void SaidaK1();
    void SaidaK2();
    void SaidaK3();
    void SaidaK4();
    void SaidaLayout();

    TF_Parametros_Materiais_Detalhe &editor_;
    DefinicaoPesquisa definicao_;
    vex::platform::DBEdit *edicao_;
    QToolButton *botao_;
};
