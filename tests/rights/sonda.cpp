/*
 * Drives a form through its controls one step at a time and collects the table writes that the
 * session's rights forbid, each with the path of steps behind it. ExploraTela starts Explora,
 * which repeats Passo until no new action is left; Passo runs one action and lets Verifica read
 * what the triggers logged meanwhile. Dialogs and modal forms raised by an action come back
 * through the DialogService overrides, so ShowModal can enter Explora again while the outer step
 * is still running. The log keeps the last id read, so a write is charged to whichever step asks
 * first, and checks must follow each step closely.
 */
#include "tests/rights/sonda.h"

#include "platform/db/field.h"
#include "platform/ui/application.h"
#include "platform/ui/db_combo_box.h"
#include "platform/ui/db_control.h"
#include "platform/ui/db_date_edit.h"
#include "platform/ui/db_grid.h"
#include "platform/ui/db_grid_model.h"
#include "platform/ui/db_lookup_combo_box.h"
#include "platform/ui/form.h"
#include "tests/support/sonda_mensagens.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QFile>
#include <QFocusEvent>
#include <QMenu>
#include <QRegularExpression>
#include <QTabWidget>
#include <QTableView>
#include <QTest>

#include <functional>
#include <iostream>
#include <map>

namespace vex::test {

using namespace vex::platform;

namespace {

// Tables that hold no record of anyone: the sessions' work rows and the audit trail.
const std::set<std::string> TabelasDeSessao = {"orbeq.orbeq_session", "orbeq.clausula_in",
                                               "orbeq.log_orbeq",
                                               "orbeq_fis.inconsistencia_contabilizacao"};

// Writes that no right of the session governs: sending orders to their suppliers marks them sent
// and queues their e-mails, which every user of the lists may do (the sending forms read no
// rights, and ticking orders for sending stays open to a user who may not change them).
const std::set<std::string> FilaDeEnvio = {"orbeq.notificacao", "orbeq.notificacao_anexo"};
// Unlike the queue tables, a table listed here is excused for updates alone, and only while each
// changed column is in its set; its inserts and deletes are still judged.
const std::map<std::string, std::set<std::string>> MarcaDeEnvio = {
    {"orbeq_mat.ordem_compra", {"data_envio", "enviada"}}};

// Whether an update changed only columns no right governs.
bool SoMarcaDeEnvio(const std::string &tabela, const std::string &colunas)
{
    const auto livres = MarcaDeEnvio.find(tabela);
    if (livres == MarcaDeEnvio.end() || colunas.empty())
        return false;
    // One column outside the set puts the whole update under the rights: "data_envio,enviada"
    // passes, "data_envio,x" does not.
    for (const QString &coluna : QString::fromStdString(colunas).split(u','))
        if (!livres->second.count(coluna.toStdString()))
            return false;
    return true;
}

// Deepest chain of forms explored, the screen's list counting as the first.
constexpr int ProfundidadeMaxima = 4;
// Steps taken in one screen at most, so that a screen that keeps offering new steps ends.
constexpr int PassosPorTela = 3000;

// A label for the path of steps, not an identity: two unnamed controls of one class can share it,
// so the steps already done are told apart by Chave instead.
QString Nome(const QObject *objeto)
{
    if (!objeto->objectName().isEmpty())
        return objeto->objectName();
    if (auto *botao = qobject_cast<const QAbstractButton *>(objeto);
        botao && !botao->text().isEmpty())
        return QStringLiteral("\"%1\"").arg(botao->text());
    if (auto *item = qobject_cast<const QAction *>(objeto); item && !item->text().isEmpty())
        return QStringLiteral("\"%1\"").arg(item->text());
    return QString::fromLatin1(objeto->metaObject()->className());
}

// Drops the mnemonic mark, so "&Sair" compares equal to "Sair". Objects that are neither buttons
// nor actions give an empty text.
QString Texto(const QObject *objeto)
{
    QString texto;
    if (auto *botao = qobject_cast<const QAbstractButton *>(objeto))
        texto = botao->text();
    else if (auto *item = qobject_cast<const QAction *>(objeto))
        texto = item->text();
    return texto.remove(u'&').trimmed();
}

// Leaving the form is the probe's own last step.
bool Saida(const QObject *objeto)
{
    // Anchored at both ends, so only these whole names count as leaving; a name that merely
    // contains "Sair" is still pressed unless its text says otherwise.
    static const QRegularExpression nomes(QStringLiteral("^(B_Sair|btnSair|Sair1|Sair)$"));
    return nomes.match(objeto->objectName()).hasMatch() || Texto(objeto) == QLatin1String("Sair") ||
           Texto(objeto) == QLatin1String("Salir");
}

// The order of the steps on a form: another item of its drop-down lists first, then the buttons
// and menu items, the grids' keys and edits, another row, another page, a value typed into its
// boxes (late, so that a value the form's later checks refuse does not keep the steps before from
// the forms they open), and last what ends the form, which writes what was typed.
enum OrdemDoPasso { Edicao, Botao, TeclaDeGrade, OutraLinha, OutraAba, Digitacao, Fecha, Cancela };

OrdemDoPasso Ordem(const QObject *objeto)
{
    // The first half takes a word at the start or after an underscore, with an optional 1, as in
    // "B_Grava1"; the second takes the prefixes that have no underscore before the word, as in
    // "btnOK".
    static const QRegularExpression fecha(
        QStringLiteral("(^|_)(OK|Ok|Grava|Gravar|Confirma)1?$|^(B_|btn|b_)?(OK|Ok|Grava)$"));
    static const QRegularExpression cancela(QStringLiteral("Cancel"));
    const QString nome = objeto->objectName();
    const QString texto = Texto(objeto);
    // Tested before the closing names, so a control that matches both is left for the very end.
    if (cancela.match(nome).hasMatch() || texto.startsWith(QLatin1String("Cancel")))
        return Cancela;
    if (fecha.match(nome).hasMatch() || texto == QLatin1String("OK") ||
        texto == QLatin1String("Grava"))
        return Fecha;
    return Botao;
}

// The components of a form, without those of the forms it owns.
void Componentes(QObject *pai, std::vector<QObject *> &lista)
{
    // A parent comes before its own children, and a nested Form is skipped with everything under
    // it. This order decides which of two steps of the same kind runs first, since Acoes sorts
    // stably.
    for (QObject *filho : pai->children()) {
        if (qobject_cast<Form *>(filho))
            continue;
        lista.push_back(filho);
        Componentes(filho, lista);
    }
}

// Visibility is asked relative to the form, so a control on a tab page that is not current counts
// as hidden and gets its steps only after the page is switched. A control inside a disabled parent
// counts as disabled.
bool Visivel(const QWidget *widget, const QWidget *form)
{
    return widget->isVisibleTo(form) && widget->isEnabled();
}

// One step that could be taken now. The function holds plain pointers to controls, so an Acao is
// good only until some action runs and may change or destroy them; Passo therefore builds the list
// afresh for each step.
struct Acao {
    QString chave;
    QString descricao;
    OrdemDoPasso ordem = Botao;
    std::function<void()> executa;
};

// One object can offer several steps, such as a grid with its keys and column edits, so the kind
// is joined to the address. The address keeps controls with equal names apart.
QString Chave(const QObject *objeto, const QString &tipo)
{
    return QString::number(quintptr(objeto)) + u':' + tipo;
}

// The keys of a grid, its cells' buttons and an edit of its current row.
void AcoesDaGrade(DBGrid *grade, std::vector<Acao> &acoes)
{
    QTableView *vista = grade->View();
    const QString nome = Nome(grade);
    struct Tecla {
        const char *nome;
        Qt::Key tecla;
        Qt::KeyboardModifiers modificadores;
        OrdemDoPasso ordem;
    };
    // Another row comes late: what the form then enables for it is pressed on it.
    for (const Tecla &t : {Tecla{"Insert", Qt::Key_Insert, Qt::NoModifier, TeclaDeGrade},
                           Tecla{"Ctrl+Insert", Qt::Key_Insert, Qt::ControlModifier, TeclaDeGrade},
                           Tecla{"Ctrl+Del", Qt::Key_Delete, Qt::ControlModifier, TeclaDeGrade},
                           Tecla{"F3", Qt::Key_F3, Qt::NoModifier, TeclaDeGrade},
                           Tecla{"Down", Qt::Key_Down, Qt::NoModifier, OutraLinha},
                           Tecla{"Ctrl+End", Qt::Key_End, Qt::ControlModifier, OutraLinha}})
        acoes.push_back({Chave(grade, QLatin1String(t.nome)), nome + u' ' + QLatin1String(t.nome),
                         t.ordem, [vista, t] {
                             // Moving the focus first lets the control that had it run its exit
                             // handling before the key arrives.
                             vista->setFocus();
                             QTest::keyClick(vista, t.tecla, t.modificadores);
                         }});
    // The keys above stay on offer for a grid that is closed or empty; the cell buttons and edits
    // below need a current row.
    Dataset *dados = grade->DataSet();
    if (!dados || !dados->Active() || dados->IsEmpty())
        return;
    Application &app = Application::Of(grade);
    for (int coluna = 0; coluna < grade->ColumnCount(); ++coluna) {
        const GridColumn &c = grade->Column(coluna);
        if (!c.Visible())
            continue;
        const QString descricao = nome + u'.' + c.FieldName();
        if (c.HasCellButton())
            acoes.push_back({Chave(grade, QStringLiteral("botao") + c.FieldName()),
                             descricao + QStringLiteral(" [...]"), TeclaDeGrade,
                             [grade, coluna, &app] {
                                 // The step keeps the column's number and asks the grid for the
                                 // column when it runs, instead of holding on to the loop's
                                 // reference.
                                 app.Guard(grade, [&] { grade->Column(coluna).ClickCellButton(); });
                             }});
        if (c.HasButton())
            acoes.push_back({Chave(grade, QStringLiteral("pesquisa") + c.FieldName()),
                             descricao + QStringLiteral(" F3"), TeclaDeGrade,
                             [grade, coluna, &app] {
                                 app.Guard(grade, [&] { grade->Column(coluna).ClickButton(); });
                             }});
        DBGridModel *modelo = grade->Model();
        // The edit aims at the current row; a negative row number is taken as row 0.
        const QModelIndex indice =
            modelo->index(modelo->ViewRow(std::max(dados->CurrentRow(), 0)), coluna);
        // The model's flags have the last word: a check box column must be checkable by the user
        // and any other column editable, or no edit is offered.
        const bool checa = c.CheckBox();
        if (!indice.isValid() ||
            !(modelo->flags(indice) & (checa ? Qt::ItemIsUserCheckable : Qt::ItemIsEditable)))
            continue;
        acoes.push_back({Chave(grade, QStringLiteral("edita") + c.FieldName()),
                         descricao + QStringLiteral(" edit"), TeclaDeGrade,
                         [modelo, indice, checa, dados, grade, &app] {
                             app.Guard(grade, [&] {
                                 // A check box is flipped, so that the edit changes its state
                                 // whichever one it had.
                                 if (checa)
                                     modelo->setData(indice,
                                                     modelo->data(indice, Qt::CheckStateRole) ==
                                                             Qt::Checked
                                                         ? Qt::Unchecked
                                                         : Qt::Checked,
                                                     Qt::CheckStateRole);
                                 else
                                     modelo->setData(indice, QStringLiteral("1"), Qt::EditRole);
                                 // An edit left open would not reach the database in this step, so
                                 // it is posted here. The state is asked again because handlers
                                 // run by setData may already have posted or closed the dataset.
                                 if (dados->Active() &&
                                     (dados->State() == dsEdit || dados->State() == dsInsert))
                                     dados->Post();
                             });
                         }});
    }
}

// Types a value into a box and leaves it, as a user does: a date into a date, a "1" (a code, a
// number or a text) into anything else. A value the box's exit refuses is given up (the field
// takes back what it held, as the user types it again), so that the focus can go on.
void DigitaESai(QWidget *campo, DataAwareControl &controle)
{
    // Typing and leaving can run handlers that destroy the box, so each later use goes through
    // this pointer first.
    QPointer<QWidget> vivo(campo);
    Field *campoDados = controle.BoundField();
    const Variant antes = campoDados ? campoDados->Value() : Variant();
    DigitaNoLugar(campo, qobject_cast<DBDateEdit *>(campo) ? QStringLiteral("01/01/2030")
                                                           : QStringLiteral("1"));
    if (vivo)
        vivo->clearFocus();
    // Focus that stays after clearFocus is how a refused exit shows. A box that is gone or has let
    // go of the focus needs nothing more.
    if (!vivo || !vivo->hasFocus())
        return;
    // The old value goes back only if the control is still bound to the field it was read from; a
    // handler may have bound it to another one, which must not receive it.
    if (Field *agora = controle.BoundField(); agora && agora == campoDados)
        Application::Of(campo).Guard(campo, [&] { agora->SetValue(antes); });
    // The field has its old value again by now, so the second attempt to leave does not repeat the
    // refused one. Its outcome is not checked.
    controle.Reset();
    vivo->clearFocus();
}

// What can be done on a form now, in the order the probe does it.
// With `desabilitados`, the buttons and menu items the form disabled are clicked too, as if a
// handler had enabled them by mistake: what they start must still write nothing forbidden.
std::vector<Acao> Acoes(Form &form, bool desabilitados, const QSet<QString> &evitados)
{
    std::vector<QObject *> componentes;
    Componentes(&form, componentes);
    std::vector<Acao> acoes;
    for (QObject *objeto : componentes) {
        if (Saida(objeto) || evitados.contains(objeto->objectName()))
            continue;
        // The order of these tests matters: buttons and tab widgets are QWidgets too, so the
        // general widget branch has to come last or it would swallow them.
        if (auto *botao = qobject_cast<QAbstractButton *>(objeto)) {
            // Qt ignores click() on a disabled button, so the forced step emits the signal itself
            // to reach the connected handlers. Its key differs from the normal one, so a button
            // forced while disabled is pressed again if the form enables it later.
            if (Visivel(botao, &form))
                acoes.push_back({Chave(botao, QStringLiteral("clique")), Nome(botao), Ordem(botao),
                                 [botao] { botao->click(); }});
            else if (desabilitados && botao->isVisibleTo(&form))
                acoes.push_back({Chave(botao, QStringLiteral("forcado")),
                                 Nome(botao) + QStringLiteral(" (disabled)"), Ordem(botao),
                                 [botao] { emit botao->clicked(botao->isChecked()); }});
        } else if (auto *item = qobject_cast<QAction *>(objeto)) {
            if (!item->isVisible() || item->isSeparator() || item->text().isEmpty() || item->menu())
                continue;
            // trigger() is ignored on a disabled action just as click() is on a button, hence the
            // emitted signal in the forced step.
            if (item->isEnabled())
                acoes.push_back({Chave(item, QStringLiteral("item")), Nome(item), Ordem(item),
                                 [item] { item->trigger(); }});
            else if (desabilitados)
                acoes.push_back({Chave(item, QStringLiteral("forcado")),
                                 Nome(item) + QStringLiteral(" (disabled)"), Ordem(item),
                                 [item] { emit item->triggered(item->isChecked()); }});
        } else if (auto *grade = qobject_cast<DBGrid *>(objeto)) {
            if (Visivel(grade, &form))
                AcoesDaGrade(grade, acoes);
        } else if (auto *abas = qobject_cast<QTabWidget *>(objeto)) {
            // Each enabled page is a step of its own, keyed "aba0", "aba1" and so on. The controls
            // of a page just shown turn up when Passo next asks for the list.
            if (Visivel(abas, &form))
                for (int pagina = 0; pagina < abas->count(); ++pagina)
                    if (abas->isTabEnabled(pagina))
                        acoes.push_back({Chave(abas, QStringLiteral("aba%1").arg(pagina)),
                                         Nome(abas) + u'[' + abas->tabText(pagina).trimmed() + u']',
                                         OutraAba,
                                         [abas, pagina] { abas->setCurrentIndex(pagina); }});
        } else if (auto *widget = qobject_cast<QWidget *>(objeto)) {
            auto *controle = dynamic_cast<DataAwareControl *>(widget);
            if (!controle || controle->ReadOnly() || !Visivel(widget, &form))
                continue;
            // A combo box is kept out of the typed steps even if its text can be edited: it goes
            // to the branch below, which picks an item early instead of typing late.
            if (controle->BoundField() && LugarEditavel(widget) &&
                !qobject_cast<QComboBox *>(widget)) {
                acoes.push_back({Chave(widget, QStringLiteral("digita")),
                                 Nome(widget) + QStringLiteral(" typed"), Digitacao,
                                 [widget, controle] { DigitaESai(widget, *controle); }});
                continue;
            }
            if (auto *combo = qobject_cast<QComboBox *>(widget)) {
                if (combo->count() > 1)
                    acoes.push_back(
                        {Chave(combo, QStringLiteral("escolhe")), Nome(combo), Edicao, [combo] {
                             // The next item, wrapping at the end: with three items, index 2 leads
                             // to 0, and so does -1, when nothing was chosen.
                             const int outro = (combo->currentIndex() + 1) % combo->count();
                             combo->setCurrentIndex(outro);
                             // Qt sends activated only for a choice made by the user, not for
                             // setCurrentIndex, so handlers tied to it need it emitted by hand.
                             emit combo->activated(outro);
                         }});
            }
        }
    }
    // The sort is stable, so steps of the same kind keep the order of the form's components.
    std::stable_sort(acoes.begin(), acoes.end(),
                     [](const Acao &a, const Acao &b) { return a.ordem < b.ordem; });
    return acoes;
}

// VEX_SONDA_DETALHE=1 prints every step and message, to follow a screen's exploration.
bool Detalhado()
{
    // Read once, on the first call; changing the variable during the run has no effect.
    static const bool detalhado = qEnvironmentVariableIntValue("VEX_SONDA_DETALHE") == 1;
    return detalhado;
}

// Passo takes this set before an action, and ExploraNovasJanelas compares it with the set
// afterwards to find the forms the action opened.
QSet<QWidget *> JanelasVisiveis()
{
    QSet<QWidget *> janelas;
    for (QWidget *janela : QApplication::topLevelWidgets())
        if (janela->isVisible())
            janelas.insert(janela);
    return janelas;
}

} // namespace

// ---- the writes -------------------------------------------------------------------------------

RegistroEscritas::RegistroEscritas(Connection &admin) : admin_(admin)
{
    // Every statement can be run again over an earlier installation, and the log rows already
    // there are kept. The trigger function is SECURITY DEFINER, so the application role can be
    // logged without any grant on the sonda schema. The trigger's arguments are the key columns: a
    // row with values 7 and 2 gets the key "7|2", and an update of the second to 3 adds the new
    // key "7|3". The log row belongs to the same transaction as the write, so a write rolled back
    // leaves no trace here.
    admin_.Exec(R"(
CREATE SCHEMA IF NOT EXISTS sonda;
CREATE TABLE IF NOT EXISTS sonda.escrita (
    id bigserial PRIMARY KEY, tabela text NOT NULL, operacao text NOT NULL, chave text,
    chave_nova text, colunas text);
-- The key of a row: its primary key's values, or the whole row for a table without one.
CREATE OR REPLACE FUNCTION sonda.chave(p_linha jsonb, p_colunas text[]) RETURNS text
LANGUAGE sql IMMUTABLE AS $$
    SELECT CASE WHEN cardinality(p_colunas) = 0 THEN p_linha::text
                ELSE (SELECT string_agg(coalesce(p_linha ->> c, '<null>'), '|') FROM unnest(p_colunas) c)
           END
$$;
CREATE OR REPLACE FUNCTION sonda.registra() RETURNS trigger
LANGUAGE plpgsql SECURITY DEFINER SET search_path = pg_catalog AS $$
DECLARE
    v_antes jsonb;
    v_depois jsonb;
BEGIN
    IF TG_OP <> 'INSERT' THEN v_antes := to_jsonb(OLD); END IF;
    IF TG_OP <> 'DELETE' THEN v_depois := to_jsonb(NEW); END IF;
    -- A statement that sets a row to what it held changes nothing.
    IF TG_OP = 'UPDATE' AND v_antes = v_depois THEN RETURN NULL; END IF;
    INSERT INTO sonda.escrita (tabela, operacao, chave, chave_nova, colunas)
    VALUES (TG_TABLE_SCHEMA || '.' || TG_TABLE_NAME, TG_OP,
            sonda.chave(coalesce(v_antes, v_depois), TG_ARGV),
            CASE WHEN TG_OP = 'UPDATE' THEN sonda.chave(v_depois, TG_ARGV) END,
            CASE WHEN TG_OP = 'UPDATE' THEN
                (SELECT string_agg(k, ',' ORDER BY k) FROM jsonb_object_keys(v_depois) k
                  WHERE v_antes -> k IS DISTINCT FROM v_depois -> k) END);
    RETURN NULL;
END
$$;
)");
    // Ordinary and partitioned tables that orbeq_user may insert into, update or delete from. The
    // second column lists the primary key's columns in index order as quoted literals, ready to be
    // pasted as trigger arguments; it is empty for a table without a primary key, and the trigger
    // then uses the whole row as the key.
    const auto linhas = admin_.Rows(R"(
SELECT n.nspname || '.' || c.relname,
       coalesce((SELECT string_agg(quote_literal(a.attname), ', ' ORDER BY array_position(i.indkey, a.attnum))
                   FROM pg_index i JOIN pg_attribute a ON a.attrelid = i.indrelid AND a.attnum = ANY (i.indkey)
                  WHERE i.indrelid = c.oid AND i.indisprimary), '')
  FROM pg_class c JOIN pg_namespace n ON n.oid = c.relnamespace
 WHERE c.relkind IN ('r', 'p')
   AND (has_table_privilege('orbeq_user', c.oid, 'INSERT')
        OR has_table_privilege('orbeq_user', c.oid, 'UPDATE')
        OR has_table_privilege('orbeq_user', c.oid, 'DELETE'))
 ORDER BY 1
)");
    for (const auto &linha : linhas) {
        if (TabelasDeSessao.count(linha[0]))
            continue;
        tabelas_.push_back(linha[0]);
        // CREATE TRIGGER fails if the name is already taken on the table, so a trigger from an
        // earlier installation is dropped first.
        admin_.Exec("DROP TRIGGER IF EXISTS sonda_escrita ON " + linha[0] +
                    "; CREATE TRIGGER sonda_escrita AFTER INSERT OR UPDATE OR DELETE ON " +
                    linha[0] + " FOR EACH ROW EXECUTE FUNCTION sonda.registra(" + linha[1] + ")");
    }
    // Starts after whatever the log already holds, so earlier writes are not charged to the first
    // step. An empty log gives 0, below the first id.
    ultimo_ = std::stoll(admin_.Value("SELECT coalesce(max(id), 0) FROM sonda.escrita"));
}

// Leaves ultimo_ alone, so writes not read yet are still to be judged. From here on, a row
// inserted by an earlier step counts as one that was there before.
void RegistroEscritas::Inicia()
{
    inseridas_.clear();
}

// Reads the log in id order, because the verdict on a row depends on what came before: insert,
// update and delete of one key within a step can at most break the insert right. Each logged write
// is looked at once.
std::vector<std::pair<std::string, std::string>>
RegistroEscritas::Proibidas(const DireitosSessao &direitos)
{
    std::vector<std::pair<std::string, std::string>> proibidas;
    const auto linhas =
        admin_.Rows("SELECT id, tabela, operacao, coalesce(chave, ''), coalesce(chave_nova, ''), "
                    "coalesce(colunas, '') "
                    "FROM sonda.escrita WHERE id > " +
                    std::to_string(ultimo_) + " ORDER BY id");
    for (const auto &linha : linhas) {
        // Moved on before anything is skipped, so an excused write is not read again by the next
        // call.
        ultimo_ = std::stoll(linha[0]);
        // The table is part of the key, so equal key values in two tables stay separate rows.
        const std::pair<std::string, std::string> chave{linha[1], linha[3]};
        const std::string &operacao = linha[2];
        const bool nova = inseridas_.count(chave) > 0;
        if (FilaDeEnvio.count(linha[1]) ||
            (operacao == "UPDATE" && SoMarcaDeEnvio(linha[1], linha[5])))
            continue;
        bool proibida = false;
        if (operacao == "INSERT") {
            // Remembered even when the insert is forbidden, so that later changes to the same row
            // are not reported on top of it.
            inseridas_.insert(chave);
            proibida = direitos.NO_Insert;
        } else if (operacao == "UPDATE") {
            // A row the user inserted in this step may still change: it is part of the insert.
            if (nova)
                inseridas_.insert({linha[1], linha[4]});
            // The set already holds the new key of a row whose key changed: after an insert of 7
            // and an update to 9, deleting 9 still counts as removing a new row.
            proibida = !nova && direitos.NO_Update;
        } else {
            if (nova)
                inseridas_.erase(chave);
            proibida = !nova && direitos.NO_Delete;
        }
        // Reads like "UPDATE 7|2 (a,b)"; the list in brackets appears only for updates, as other
        // operations log no columns.
        if (proibida)
            proibidas.push_back(
                {linha[1], operacao + " " + linha[3] +
                               (linha[5].empty() ? std::string() : " (" + linha[5] + ")")});
    }
    return proibidas;
}

// ---- the probe --------------------------------------------------------------------------------

Sonda::Sonda(RegistroEscritas &registro, const DireitosSessao &direitos, bool desabilitados,
             const QStringList &evitados)
    : registro_(registro), direitos_(direitos), forcaDesabilitados_(desabilitados),
      evitados_(evitados.begin(), evitados.end())
{
    // OpenFileName answers with this path, so the file must exist before the first step. It lives
    // in the temporary directory and goes away with it.
    anexo_ = pasta_.filePath(QStringLiteral("anexo.pdf"));
    QFile arquivo(anexo_);
    if (arquivo.open(QIODevice::WriteOnly))
        arquivo.write("%PDF-1.4\n%%EOF\n");
    anterior_ = InstallDialogs(this);
}

Sonda::~Sonda()
{
    // Puts back the service found at construction, so probes whose lives overlap must end in the
    // reverse order of their creation.
    InstallDialogs(anterior_);
}

void Sonda::ExploraTela(Form &form, const QString &nome)
{
    // The bottom of the path stack; ShowModal hangs a modal form's name on the top entry.
    caminhos_ = {nome};
    Explora(form, nome, true);
    // One of the form's own steps may have closed it already.
    if (form.isVisible())
        Application::Of(&form).Guard(&form, [&] { form.Close(); });
    // Work the close left in the event queue is delivered first, so that its writes are still seen
    // by the last check.
    QCoreApplication::sendPostedEvents();
    Verifica(nome + QStringLiteral(" > Sair"));
}

void Sonda::Explora(Form &form, const QString &caminho, bool tela)
{
    const QString classe = QString::fromLatin1(form.metaObject()->className());
    // Two records with different lives: explorados_ is emptied at each step of the screen's list
    // and keeps a class from being explored twice within it, while formularios_ keeps the classes
    // for the final report.
    ++explorados_[classe];
    formularios_.insert(classe);
    // Focus changes take effect in the active window, and DigitaESai reads them to tell whether a
    // box let go.
    QApplication::setActiveWindow(&form);
    // Belongs to this visit alone, so a form opened again later starts with no step done.
    QSet<QString> feitos;
    // Steps taken in forms opened along the way add to the same passos_, so they use up this limit
    // too.
    while (form.isVisible() && passos_ < PassosPorTela && Passo(form, caminho, feitos, tela)) {
    }
}

// Takes the first action not done yet and returns, so that the next call sees the form as this
// action left it: buttons newly enabled, another page, another row.
bool Sonda::Passo(Form &form, const QString &caminho, QSet<QString> &feitos, bool tela)
{
    // The screen's own list keeps its buttons' states: what a detail form disabled is clicked.
    for (Acao &acao : Acoes(form, forcaDesabilitados_ && !tela, evitados_)) {
        if (feitos.contains(acao.chave))
            continue;
        // Marked before it runs, so an action that fails or does nothing is not tried again.
        feitos.insert(acao.chave);
        ++passos_;
        // Gives the step a fresh allowance of dialogs before Recua turns the answers round.
        dialogosNoPasso_ = 0;
        if (tela) {
            // Each step of the list is a user's action of its own, with its own new rows.
            registro_.Inicia();
            // Lets each step of the list explore the same form class again, since the form may be
            // opened for a different purpose each time.
            explorados_.clear();
        }
        const QString aqui = caminho + QStringLiteral(" > ") + acao.descricao;
        if (Detalhado())
            std::cout << "[ passo ] " << aqui.toStdString() << "\n";
        const QSet<QWidget *> antes = JanelasVisiveis();
        // Pushed before the action runs, because a modal form opened inside it needs this path
        // while the action is still on the stack.
        caminhos_ << aqui;
        Application::Of(&form).Guard(&form, acao.executa);
        QCoreApplication::sendPostedEvents();
        // Checked before new windows are explored, so that what the action itself wrote is not
        // charged to the first step in one of them.
        Verifica(aqui);
        ExploraNovasJanelas(antes, aqui);
        caminhos_.removeLast();
        return true;
    }
    return false;
}

void Sonda::Verifica(const QString &caminho)
{
    for (auto &[tabela, operacao] : registro_.Proibidas(direitos_))
        proibidas_.push_back({caminho, tabela, operacao});
}

// Handles the forms left open without waiting. Modal ones have been through ShowModal by the time
// the action returns, and top-level widgets that are not forms are ignored.
void Sonda::ExploraNovasJanelas(const QSet<QWidget *> &antes, const QString &caminho)
{
    for (QWidget *janela : JanelasVisiveis()) {
        auto *form = qobject_cast<Form *>(janela);
        if (antes.contains(janela) || !form || form->IsModal())
            continue;
        const QString classe = QString::fromLatin1(form->metaObject()->className());
        // The list is at depth 0, so forms at depths 1 to 3 are explored; from depth 3 the test is
        // 4 < 4, and a form opened there is only closed.
        if (profundidade_ + 1 < ProfundidadeMaxima && !explorados_.contains(classe)) {
            ++profundidade_;
            Explora(*form, caminho + QStringLiteral(" > ") + classe, false);
            --profundidade_;
        }
        QPointer<Form> aberta(form);
        if (aberta && aberta->isVisible())
            Application::Of(form).Guard(form, [&] { aberta->Close(); });
        // Closing can write as well, so it gets a path of its own, even for a form that was not
        // explored.
        Verifica(caminho + QStringLiteral(" > ") + classe + QStringLiteral(" > Sair"));
    }
}

int Sonda::ShowModal(Form &form)
{
    const QString classe = QString::fromLatin1(form.metaObject()->className());
    mensagens_ << QStringLiteral("modal|") + classe;
    ++dialogosNoPasso_;
    // Decided before the form runs. A form not explored, because of depth, too many dialogs, its
    // class or an earlier visit in the same step, is still shown and closed with OK.
    const bool explora = profundidade_ + 1 < ProfundidadeMaxima && !Recua() &&
                         classe != QLatin1String("TF_Erro") && !explorados_.contains(classe);
    const QString caminho =
        (caminhos_.isEmpty() ? QString() : caminhos_.last()) + QStringLiteral(" > ") + classe;
    return form.RunModal([&](Form &f) {
        if (explora) {
            ++profundidade_;
            Explora(f, caminho, false);
            --profundidade_;
        }
        // A step such as OK or Cancel may have ended the form with a result of its own; only a
        // form still open is given mrOk.
        if (f.IsModal() && f.isVisible())
            f.SetModalResult(mrOk);
    });
}

// Answers so that the work goes on, until a step has raised more than 200 dialogs. From the 201st
// on, the answer is Cancel or No where there is one, which gets out of a loop that asks until it
// is refused.
int Sonda::MessageDlg(const QString &text, Message kind, Buttons buttons)
{
    mensagens_ << QString::number(int(kind)) + u'|' + text;
    if (Detalhado())
        std::cout << "[ mensagem ] " << text.toStdString() << "\n";
    ++dialogosNoPasso_;
    switch (buttons) {
    case Buttons::Ok:
        return mrOk;
    case Buttons::OkCancel:
        return Recua() ? mrCancel : mrOk;
    case Buttons::YesNo:
        return Recua() ? mrNo : mrYes;
    case Buttons::YesNoCancel:
        return Recua() ? mrCancel : mrYes;
    }
    return mrOk;
}

int Sonda::MessageBox(const QString &text, const QString &, Message kind, Buttons buttons)
{
    return MessageDlg(text, kind, buttons);
}

// When backing out, the caller's value is left as it came.
bool Sonda::InputQuery(const QString &caption, const QString &, QString &value)
{
    mensagens_ << QStringLiteral("input|") + caption;
    ++dialogosNoPasso_;
    if (Recua())
        return false;
    value = QStringLiteral("Sondagem de direitos 10");
    return true;
}

// Accepts the list with the caller's selection untouched.
bool Sonda::ChooseItems(const QString &caption, const QString &, const QStringList &, QStringList &)
{
    mensagens_ << QStringLiteral("choice|") + caption;
    ++dialogosNoPasso_;
    return !Recua();
}

// An empty name stands for a cancelled dialog.
QString Sonda::OpenFileName(const QString &, const QString &, const QString &)
{
    ++dialogosNoPasso_;
    return Recua() ? QString() : anexo_;
}

QString Sonda::SaveFileName(const QString &, const QString &filter, const QString &)
{
    ++dialogosNoPasso_;
    if (Recua())
        return {};
    // Takes the first extension in the filter: at step 12, "*.pdf *.csv" gives saida12.pdf. "*.*"
    // has no word after the dot, so it falls back to txt. Only the name is made here, not the
    // file.
    static const QRegularExpression extensao(QStringLiteral("\\*\\.(\\w+)"));
    const QRegularExpressionMatch achada = extensao.match(filter);
    return pasta_.filePath(
        QStringLiteral("saida%1.%2")
            .arg(passos_)
            .arg(achada.hasMatch() ? achada.captured(1) : QStringLiteral("txt")));
}

// Always declined, but still counted towards the step's dialogs.
bool Sonda::PrintDialog(PrintRequest &)
{
    ++dialogosNoPasso_;
    return false;
}

} // namespace vex::test
