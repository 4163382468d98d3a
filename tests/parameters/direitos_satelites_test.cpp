// The lists the parameters editor writes on its own (participant bands, write-off users, barcode
// materials, product lines, code ranges) obey the session's rights: their controls are closed to
// a write the rights forbid, and a write reached anyway says why and changes no table.
#include "parameters/tf_parametros_materiais_detalhe.h"
#include "platform/ui/db_check_box.h"
#include "platform/ui/db_edit.h"
#include "platform/ui/db_grid.h"
#include "platform/ui/db_lookup_combo_box.h"
#include "tests/parameters/editor_real_fixture.h"

#include <QAction>
#include <QApplication>
#include <QTableView>
#include <QTest>

using namespace vex::test;
using vex::platform::Message;
using vex::platform::Variant;
namespace ui = vex::platform;

namespace {

// The tables the editor's lists write, and the row and the ranges.
const char *const Tabelas[] = {
    "orbeq_mat.parametro_materiais",
    "orbeq_mat.parametro_cotacao_participante",
    "orbeq_mat.parametro_materiais_usuario_cp",
    "orbeq_mat.material_saida_codbarras",
    "orbeq_mat.grupo",
    "orbeq.config_orbeq",
};

using E = EscritaSatelite;

// One way of reaching a write in the editor, run by the test against each profile of rights that
// forbids it.
struct Escrita {
    const char *nome;
    // Picks which of the profile's three refusals the write must meet.
    EscritaSatelite tipo;
    // Runs in the open editor. It may return normally or leave by EAbort; the test accepts both
    // and judges by the dialog and the tables.
    std::function<void(TF_Parametros_Materiais_Detalhe &)> faz;
};

// Seeds every list of the editor with something to change or delete, so that a refused write is
// one that would have had a row to act on.
class DireitosSatelites : public EditorParametrosReal {
protected:
    // The base set-up comes first because it inserts the configuration row that the UPDATE below
    // fills; without that row the ranges would stay unset. Seed rows that already exist are kept,
    // while the bands and barcode materials are emptied so that each test starts from the same
    // lists.
    void SetUp() override
    {
        EditorParametrosReal::SetUp();
        Connection &admin = SuiteDatabase::Get().Admin();
        admin.Exec(R"(
INSERT INTO orbeq_mat.almoxarifado (codigo_almoxarifado, nome, codigo_empresa) VALUES
    (910, 'CENTRAL', 1) ON CONFLICT DO NOTHING;
INSERT INTO orbeq_mat.familia (codigo_familia, nome, codigo_almoxarifado) VALUES
    (91, 'FERRAGENS', 910) ON CONFLICT DO NOTHING;
INSERT INTO orbeq_mat.grupo (codigo_familia, codigo_grupo, nome, ativo) VALUES
    (91, 1, 'DOBRADICAS', 1) ON CONFLICT DO NOTHING;
INSERT INTO orbeq_mat.material (codigo_material, nome, codigo_familia, codigo_grupo, situacao) VALUES
    (9101, 'DOBRADICA 3 POL', 91, 1, 'D'), (9102, 'DOBRADICA 4 POL', 91, 1, 'D')
    ON CONFLICT DO NOTHING;
INSERT INTO orbeq_ven.linha (sequencial_linha, codigo_linha, descricao) VALUES
    (9, 'L9', 'LINHA NOVE') ON CONFLICT DO NOTHING;
UPDATE orbeq.config_orbeq SET faixa_numerica_ativar = 1,
    faixa_numerica_suprimento_ini = 1, faixa_numerica_suprimento_fim = 999,
    faixa_numerica_produto_ini = 1000, faixa_numerica_produto_fim = 1999,
    faixa_numerica_servico_ini = 2000, faixa_numerica_servico_fim = 2999;
TRUNCATE orbeq_mat.parametro_cotacao_participante, orbeq_mat.material_saida_codbarras;
)");
        // The parameters row must be stored before the next insert, which takes its id for the
        // band.
        Armazena(1, "permite_baixar_divergencia_ne = 1, codigo_barras_saida_material = 1, "
                    "utiliza_normativa_brc = 1");
        // One band from 100 to 200, one user and one barcode material: the rows the delete and
        // edit cases below work on.
        admin.Exec(
            "INSERT INTO orbeq_mat.parametro_cotacao_participante SELECT id_parametro_materiais, "
            "1, 100, 200, 3 FROM orbeq_mat.parametro_materiais;"
            "INSERT INTO orbeq_mat.parametro_materiais_usuario_cp VALUES (1, 'COMPRADOR1', 1);"
            "INSERT INTO orbeq_mat.material_saida_codbarras VALUES (1, 1, 9101, 0)");
    }
    // The seed rows go in the reverse of the order they were inserted, materials before their
    // group, family and warehouse, since each refers to the next. The user's rights row goes too,
    // or its denials would follow that user into other suites.
    void TearDown() override
    {
        EditorParametrosReal::TearDown();
        // The other suites of the binary share the database.
        SuiteDatabase::Get().Admin().Exec(
            std::string("DELETE FROM orbeq.direito_usuario WHERE username = '") +
            UsuarioParametros +
            "';"
            "TRUNCATE orbeq_mat.parametro_cotacao_participante, "
            "orbeq_mat.material_saida_codbarras;"
            "DELETE FROM orbeq_mat.material WHERE codigo_familia = 91;"
            "DELETE FROM orbeq_mat.grupo WHERE codigo_familia = 91;"
            "DELETE FROM orbeq_mat.familia WHERE codigo_familia = 91;"
            "DELETE FROM orbeq_mat.almoxarifado WHERE codigo_almoxarifado = 910;"
            "DELETE FROM orbeq_ven.linha WHERE sequencial_linha = 9");
    }

    // The arguments are denials, not grants: Direitos(false, true, false) forbids updates alone.
    // The user has one rights row, so each profile overwrites the last one, including the flags it
    // sets back to 0.
    static void Direitos(bool semInclusao, bool semAlteracao, bool semExclusao)
    {
        SuiteDatabase::Get().Admin().Exec(
            std::string("INSERT INTO orbeq.direito_usuario (username, no_insert, no_update, "
                        "no_delete) VALUES ('") +
            UsuarioParametros + "', " + (semInclusao ? "1" : "0") + ", " +
            (semAlteracao ? "1" : "0") + ", " + (semExclusao ? "1" : "0") +
            ") ON CONFLICT (username) DO UPDATE SET no_insert = EXCLUDED.no_insert, "
            "no_update = EXCLUDED.no_update, no_delete = EXCLUDED.no_delete");
    }

    // A fingerprint of the tables, one hash a line. Rows are sorted as text before hashing because
    // the database promises no row order, and an empty table hashes the empty string instead of
    // giving null. Equal results mean equal contents; a difference tells which table changed but
    // not which row.
    static std::string Estado()
    {
        std::string estado;
        for (const char *tabela : Tabelas)
            estado += Valor(std::string("SELECT md5(coalesce(string_agg(CAST(t AS text), '|' "
                                        "ORDER BY CAST(t AS text)), '')) FROM ") +
                            tabela + " t") +
                      "\n";
        return estado;
    }

    // What a write left half done in the editor's lists is given up, as leaving them does.
    static void Desfaz(TF_Parametros_Materiais_Detalhe &e)
    {
        for (ui::Query *q :
             {e.Q_Participantes, e.Q_MaterialSaidaCodBarras, e.Q_MateriaisBRC, e.Q_CONFIG_ORBEQ}) {
            // An edit still open is cancelled first; the call after it then drops changes that
            // were posted to the dataset but not yet applied.
            if (q->State() == ui::dsInsert || q->State() == ui::dsEdit)
                q->Cancel();
            q->CancelUpdates();
        }
    }

    // The handlers and datasets are called directly, because a disabled button ignores a click and
    // the refusal behind it would never be reached.
    static std::vector<Escrita> Escritas()
    {
        return {
            {"band added", E::Inclusao,
             [](TF_Parametros_Materiais_Detalhe &e) { e.B_AdicionaClick(); }},
            {"band posted", E::Inclusao,
             [](TF_Parametros_Materiais_Detalhe &e) {
                 // Goes past the button to the dataset itself, as typing in the grid would. The
                 // key 2 and the range 1000 to 2000 stay clear of the stored band, key 1 with 100
                 // to 200, so neither a duplicate nor an overlap can be the reason for the
                 // refusal.
                 ui::Query *q = e.Q_Participantes;
                 q->Append();
                 q->FieldByName("ID_PARAMETRO_MATERIAIS")
                     ->SetValue(e.MainTable->FieldByName("ID_PARAMETRO_MATERIAIS")->Value());
                 q->FieldByName("ID_PARAM_COTACAO_PARTICIPANTE")->SetValue(Variant(2));
                 q->FieldByName("VALOR_INICIAL")->SetValue(Variant(1000));
                 q->FieldByName("VALOR_FINAL")->SetValue(Variant(2000));
                 q->FieldByName("QUANTIDADE_PARTICIPANTE")->SetValue(Variant(2));
                 q->Post();
             }},
            {"band deleted", E::Exclusao,
             [](TF_Parametros_Materiais_Detalhe &e) {
                 // The deletion needs the focus in the bands grid, which a hidden tab cannot take,
                 // so the tab is brought forward and the pending events are run. If the focus is
                 // still elsewhere, the assertion leaves this function before the click.
                 MostraControle(e.dbgParticipantes);
                 e.dbgParticipantes->View()->setFocus();
                 QApplication::processEvents();
                 ASSERT_EQ(e.focusWidget(), e.dbgParticipantes->View());
                 e.B_ExcluiClick();
             }},
            {"user added", E::Inclusao,
             [](TF_Parametros_Materiais_Detalhe &e) { e.btnIncluiUsuarioClick(); }},
            {"user removed", E::Exclusao,
             [](TF_Parametros_Materiais_Detalhe &e) { e.btnExcluiUsuarioClick(); }},
            {"material included", E::Inclusao,
             [](TF_Parametros_Materiais_Detalhe &e) { e.btnIncluiMaterialCodBarrasClick(); }},
            {"material excluded", E::Exclusao,
             [](TF_Parametros_Materiais_Detalhe &e) { e.btnExcluiMaterialCodBarrasClick(); }},
            {"material deleted from its list", E::Exclusao,
             [](TF_Parametros_Materiais_Detalhe &e) { e.Q_MaterialSaidaCodBarras->Delete(); }},
            {"barcode kind changed", E::Alteracao,
             [](TF_Parametros_Materiais_Detalhe &e) {
                 e.Q_MaterialSaidaCodBarras->Edit();
                 e.Q_MaterialSaidaCodBarras->FieldByName("TIPO_CODIGO_BARRA")->SetValue(Variant(1));
                 e.Q_MaterialSaidaCodBarras->Post();
             }},
            {"product lines opened", E::Alteracao,
             [](TF_Parametros_Materiais_Detalhe &e) { e.btnAlterarConfiguracoesClick(); }},
            {"product line searched", E::Alteracao,
             [](TF_Parametros_Materiais_Detalhe &e) { e.PesquisaLinhaProduto(); }},
            {"product line posted", E::Alteracao,
             [](TF_Parametros_Materiais_Detalhe &e) {
                 // L9 is the product line seeded in SetUp, so the code typed here is one that
                 // exists.
                 e.Q_MateriaisBRC->Edit();
                 e.Q_MateriaisBRC->FieldByName("CODIGO_LINHA")->SetAsString("L9");
                 e.Q_MateriaisBRC->Post();
             }},
            {"ranges saved", E::Alteracao,
             [](TF_Parametros_Materiais_Detalhe &e) {
                 // Service codes become 2000 to 2500, still apart from the other two ranges, so
                 // the save has no overlap to complain of and the rights are what stops it.
                 e.Q_CONFIG_ORBEQ->Edit();
                 e.Q_CONFIG_ORBEQ->FieldByName("FAIXA_NUMERICA_SERVICO_FIM")
                     ->SetValue(Variant(2500));
                 e.Grava();
             }},
        };
    }
};

// For each profile of rights, every write the rights forbid is closed on screen and, reached
// anyway, refused with the reason before any question, the tables as they were; with every right
// the same controls are open.
TEST_F(DireitosSatelites, ForbiddenWritesAreClosedAndRefused)
{
    const QString Incluir = QStringLiteral("Usuário sem permissão para incluir registros.");
    const QString Alterar = QStringLiteral("Usuário sem permissão para alterar registros.");
    const QString Excluir = QStringLiteral("Usuário sem permissão para excluir registros.");
    const struct {
        const char *nome;
        bool semInclusao, semAlteracao, semExclusao;
        // The refusal of each kind of write; empty: allowed.
        QString inclusao, alteracao, exclusao;
    } perfis[] = {
        // Read-only: the row may not change, and so nothing beside it.
        {"no update", false, true, false, Alterar, Alterar, Alterar},
        {"no delete", false, false, true, {}, {}, Excluir},
        {"no insert", true, false, false, Incluir, {}, {}},
        {"every right", false, false, false, {}, {}, {}},
    };
    for (const auto &p : perfis) {
        SCOPED_TRACE(p.nome);
        // The rights are stored before the list is read again and the editor opened, so the
        // controls are set under the new profile.
        Direitos(p.semInclusao, p.semAlteracao, p.semExclusao);
        Editor();
        // Taken anew for each profile, before the editor opens, and compared after each refused
        // write and once more after the editor closes.
        const std::string antes = Estado();
        Altera(1, [&](TF_Parametros_Materiais_Detalhe &e) {
            // Qt gives the keyboard focus to widgets of the active window, and the band deletion
            // below depends on it.
            e.activateWindow();
            QApplication::setActiveWindow(&e);
            // Permission is read from the refusal text, not from the flag, so that under "no
            // update" the insert and delete controls are expected closed as well.
            const bool inclui = p.inclusao.isEmpty();
            const bool altera = p.alteracao.isEmpty();
            const bool exclui = p.exclusao.isEmpty();
            EXPECT_EQ(e.B_Adiciona->isEnabled(), inclui);
            EXPECT_EQ(e.AdicionaBanda1->isEnabled(), inclui);
            // Typing in the grid can add bands, so it follows the right to insert, not the right
            // to update.
            EXPECT_EQ(e.dbgParticipantes->ReadOnly(), !inclui);
            EXPECT_EQ(e.btnIncluiUsuario->isEnabled(), inclui);
            EXPECT_EQ(e.AdicionaUsuario1->isEnabled(), inclui);
            EXPECT_EQ(e.btnExcluiUsuario->isEnabled(), exclui);
            EXPECT_EQ(e.ExcluiUsuario1->isEnabled(), exclui);
            EXPECT_EQ(e.btnIncluiMaterialCodBarras->isEnabled(), inclui);
            EXPECT_EQ(e.btnExcluiMaterialCodBarras->isEnabled(), exclui);
            EXPECT_EQ(e.cmbTipoCodBarras->isEnabled(), altera);
            EXPECT_EQ(e.btnAlterarConfiguracoes->isEnabled(), altera);
            EXPECT_EQ(e.dbgLinhaProduto->Column(4).ReadOnly(), !altera);
            EXPECT_EQ(e.edtFaixaSuprimentoIni->isReadOnly(), !altera);

            // A range typed where it may not change is not taken.
            MostraControle(e.edtFaixaServicoFim);
            // Real mouse and key events are used, because setting the text in code would go round
            // the read-only state. The typed 7 puts the query in edit only where changes are
            // allowed.
            QTest::mouseClick(e.edtFaixaServicoFim, Qt::LeftButton);
            QTest::keyClicks(e.edtFaixaServicoFim, "7");
            EXPECT_EQ(e.Q_CONFIG_ORBEQ->State() == ui::dsEdit, altera);
            // Where the 7 was accepted it is dropped here, so that it does not reach the writes
            // below.
            Desfaz(e);

            for (const Escrita &escrita : Escritas()) {
                const QString recusa = escrita.tipo == E::Inclusao    ? p.inclusao
                                       : escrita.tipo == E::Alteracao ? p.alteracao
                                                                      : p.exclusao;
                // Allowed writes are not run, as they would change the tables or ask questions.
                // Under "no delete" the deletions of a band, a user and a material run; under
                // "every right" nothing does, and that profile tests the open controls alone.
                if (recusa.isEmpty())
                    continue;
                SCOPED_TRACE(escrita.nome);
                dialogs->Expect(Message::Warning, recusa);
                // Some refusals end the write with a silent abort. Any other exception is let
                // through and fails the test.
                try {
                    escrita.faz(e);
                } catch (const ui::EAbort &) {
                }
                dialogs->Verify();
                // The refusal must be the dialog alone, with no error recorded beside it. The list
                // is then cleared so that one failure does not show up again under the next write.
                EXPECT_TRUE(erros.isEmpty()) << erros.join(u'\n').toStdString();
                erros.clear();
                EXPECT_EQ(Estado(), antes);
                // Clears what the refused write left pending, so that the next one starts from the
                // stored lists.
                Desfaz(e);
            }
            // Ends the modal editor so that Altera can return; the last comparison then shows that
            // leaving it wrote nothing either.
            e.B_Sair->click();
        });
        EXPECT_EQ(Estado(), antes);
    }
}

} // namespace
