// The quotation participant bands of the parameters editor: the checks before a band is stored,
// the overlap with the stored bands, bands written at once and kept when the row is cancelled,
// the field limits, and deleting.
#include "parameters/tf_parametros_materiais_detalhe.h"
#include "platform/db/errors.h"
#include "platform/db/field.h"
#include "platform/db/query.h"
#include "platform/ui/db_grid.h"
#include "tests/parameters/parametros_fixture.h"

#include <QApplication>
#include <QTabWidget>
#include <QTableView>

using namespace vex::test;
using vex::platform::Message;
using vex::platform::Variant;

namespace {

// Starts each test from a saved parameter row of company 1, opened for editing in the real detail
// form. The bands hang on that row's id, so it has to be stored before a band can exist.
class BandasParticipantes : public ParametrosTeste {
protected:
    void SetUp() override
    {
        ParametrosTeste::SetUp();
        SuiteDatabase::Get().Admin().Exec("TRUNCATE orbeq_mat.parametro_cotacao_participante");
        AbreLista();
        NovaLinhaValida(1);
        // The save goes through the small test editor. The id is read only afterwards, and a
        // failure here ends the set-up before the form is used.
        ASSERT_TRUE(Grava()) << erros.join(u'\n').toStdString();
        id = lista->Q_Parametros->FieldByName("ID_PARAMETRO_MATERIAIS")->AsString().toStdString();
        // The row returns to edit state before the detail form is shown, which gives one test an
        // edit to cancel after a band has been written.
        lista->Q_Parametros->Edit();
        e = lista->Detalhe;
        e->FormShow();
    }

    // Writes a band straight to the table, past the form's checks. The values go by position and
    // the initial one fills two columns: 100, 200 and 3 are sent as id, 100, 100, 200, 3. Showing
    // the form again makes it read the new band.
    void Guarda(int inicial, int final, int participantes)
    {
        SuiteDatabase::Get().Admin().Exec(
            "INSERT INTO orbeq_mat.parametro_cotacao_participante VALUES (" + id + ", " +
            std::to_string(inicial) + ", " + std::to_string(inicial) + ", " +
            std::to_string(final) + ", " + std::to_string(participantes) + ")");
        e->FormShow();
    }

    // Adds a band and posts it; false when it was refused.
    bool Adiciona(const Variant &inicial, const Variant &final, const Variant &participantes)
    {
        e->B_AdicionaClick();
        vex::platform::Query *q = e->Q_Participantes;
        q->FieldByName("VALOR_INICIAL")->SetValue(inicial);
        q->FieldByName("VALOR_FINAL")->SetValue(final);
        q->FieldByName("QUANTIDADE_PARTICIPANTE")->SetValue(participantes);
        // Only EAbort counts as a refusal; another exception leaves this helper and fails the
        // test. A refused band is still being typed, so the caller has to cancel it.
        try {
            q->Post();
            return true;
        } catch (const vex::platform::EAbort &) {
            return false;
        }
    }

    // Counts the whole table without a filter, which works because the set-up empties it and the
    // bands here belong to one row.
    int Bandas()
    {
        return Contagem("SELECT count(*) FROM orbeq_mat.parametro_cotacao_participante");
    }

    // A refused band sends the grid to the column at fault, and the tests read that column here.
    int ColunaAtual() { return e->dbgParticipantes->View()->currentIndex().column(); }

    std::string id;
    TF_Parametros_Materiais_Detalhe *e = nullptr;
};

// Compared with the dialog's title as text, so it must match letter for letter.
const QString Titulo = QStringLiteral(".:: Adivertência ::.");

// The four checks of a band's own values, each with its column.
TEST_F(BandasParticipantes, ChecksOfTheBandsValues)
{
    // The first three cases leave one value null and expect the cursor on that value's column, 0
    // to 2. The last is the boundary: a band from 100 to 100 is refused, so the final value must
    // be greater than the initial one.
    const struct {
        const char *nome;
        Variant inicial, final, participantes;
        QString mensagem;
        int coluna;
    } casos[] = {
        {"no initial", Variant(), 200, 2, "Valor inicial deve ser informado.", 0},
        {"no final", 100, Variant(), 2, "Valor final deve ser informado.", 1},
        {"no count", 100, 200, Variant(), "Quantidade participantes deve ser informado.", 2},
        {"100 to 100", 100, 100, 2, "Valor inicial não pode ser menor ou igual ao valor final.", 0},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.nome);
        dialogs->Expect(Message::Information, c.mensagem).Title(Titulo);
        EXPECT_FALSE(Adiciona(c.inicial, c.final, c.participantes));
        dialogs->Verify();
        EXPECT_EQ(ColunaAtual(), c.coluna);
        // The refusal keeps the typed band open for correction. Cancelling it lets the next case
        // start from a new one.
        EXPECT_EQ(e->Q_Participantes->State(), vex::platform::dsInsert);
        e->Q_Participantes->Cancel();
    }
    EXPECT_EQ(Bandas(), 0);
}

// Stored bands that the new one touches, encloses or is enclosed by, or with its count.
TEST_F(BandasParticipantes, OverlapWithTheStoredBands)
{
    const QString conflito =
        QStringLiteral("Operação não realizada! Dados conflitante com registros já cadastrados.\r");
    // In the first case the stored 100 to 200 and the new 200 to 300 share only the value 200, so
    // the ends count as part of a band. In the second the new band lies inside 100 to 500. In the
    // third the values are far apart and the shared count of 3 alone is the conflict. The expected
    // columns are 1, 0 and 2.
    const struct {
        const char *nome;
        int guardadaIni, guardadaFim, guardadaQtde;
        int ini, fim, qtde;
        QString linha;
        int coluna;
    } casos[] = {
        {"stored end inside", 100, 200, 3, 200, 300, 2,
         "VALOR INICIAL 100,00  -  VALOR FINAL 200,00  -  PARTICIPANTES 3", 1},
        {"stored band encloses the new one", 100, 500, 3, 200, 300, 2,
         "VALOR INICIAL 100,00  -  VALOR FINAL 500,00  -  PARTICIPANTES 3", 0},
        {"same count", 100, 200, 3, 1000, 2000, 3,
         "VALOR INICIAL 100,00  -  VALOR FINAL 200,00  -  PARTICIPANTES 3", 2},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.nome);
        // Emptied for each case so that the one band stored next is the only possible source of
        // the conflict, and the count of 1 at the end shows the new one was not kept.
        SuiteDatabase::Get().Admin().Exec("TRUNCATE orbeq_mat.parametro_cotacao_participante");
        Guarda(c.guardadaIni, c.guardadaFim, c.guardadaQtde);
        dialogs->Expect(Message::Information, conflito + c.linha);
        EXPECT_FALSE(Adiciona(c.ini, c.fim, c.qtde));
        dialogs->Verify();
        EXPECT_EQ(ColunaAtual(), c.coluna);
        e->Q_Participantes->Cancel();
        EXPECT_EQ(Bandas(), 1);
    }
}

// A disjoint band is stored at once: another session sees it, and cancelling the row keeps it.
TEST_F(BandasParticipantes, DisjointBandWrittenAtOnce)
{
    // The new band, 1000 to 2000 with 2 participants, shares neither values nor count with the
    // stored one.
    Guarda(100, 200, 3);
    EXPECT_TRUE(Adiciona(1000, 2000, 2));
    // A separate connection sees only committed rows, so a count of 2 proves that the post did not
    // wait for the parameter row to be saved.
    auto outra = ConexaoDeUsuario(UsuarioParametros);
    EXPECT_EQ(outra->Value("SELECT count(*) FROM orbeq_mat.parametro_cotacao_participante"), "2");
    // Drops the edit begun in the set-up; the band, already committed, must survive it.
    lista->Q_Parametros->Cancel();
    EXPECT_EQ(Bandas(), 2);
    EXPECT_FALSE(sessao->Database().InTransaction());
    EXPECT_EQ(e->Q_Participantes->FieldByName("VALOR_FINAL")->DisplayText(), "2.000,00");
}

// The fields refuse values outside their limits.
TEST_F(BandasParticipantes, FieldLimits)
{
    e->B_AdicionaClick();
    vex::platform::Query *q = e->Q_Participantes;
    // The limits act when the value is set, before any post. Zero and 1000000000 are both refused
    // as initial value, and for the count 6 is refused while 5 is accepted.
    for (const Variant &fora : {Variant(0), Variant(1000000000LL)})
        EXPECT_THROW(q->FieldByName("VALOR_INICIAL")->SetValue(fora), vex::platform::Exception);
    EXPECT_THROW(q->FieldByName("QUANTIDADE_PARTICIPANTE")->SetValue(Variant(6)),
                 vex::platform::Exception);
    q->FieldByName("QUANTIDADE_PARTICIPANTE")->SetValue(Variant(5));
    q->Cancel();
}

// Delete asks only when the list has the focus; No keeps the band; a band being typed is
// dropped unasked.
TEST_F(BandasParticipantes, Delete)
{
    Guarda(100, 200, 3);
    // The form must really be shown and active, because deleting depends on which widget has the
    // focus.
    e->show();
    e->activateWindow();
    e->PageControl1->setCurrentWidget(e->Aba("Compras"));
    e->B_ExcluiClick(); // the list has no focus: nothing
    EXPECT_EQ(Bandas(), 1);
    // The list sits inside nested tabs, and a widget on a hidden page cannot take the focus, so
    // the pages are opened from the outermost inwards. A page's parent is the tab widget's
    // internal stack, hence the two steps up to reach the tab widget.
    for (const char *caminho : {"Compras", "Compras/Geral", "Compras/Geral/Cotação",
                                "Compras/Geral/Cotação/Participantes"}) {
        QWidget *pagina = e->Aba(QString::fromUtf8(caminho));
        qobject_cast<QTabWidget *>(pagina->parentWidget()->parentWidget())
            ->setCurrentWidget(pagina);
    }
    e->dbgParticipantes->View()->setFocus();
    // Lets the focus change settle; the assertion below then rules out a delete that does nothing
    // merely for lack of focus.
    QApplication::processEvents();
    ASSERT_EQ(e->focusWidget(), e->dbgParticipantes->View());
    dialogs->Expect(Message::Confirmation, "Deseja excluir registro?").Answer(vex::platform::mrNo);
    e->B_ExcluiClick();
    EXPECT_EQ(Bandas(), 1);
    dialogs->Expect(Message::Confirmation, "Deseja excluir registro?").Answer(vex::platform::mrYes);
    e->B_ExcluiClick();
    EXPECT_EQ(Bandas(), 0);
    // This band was never posted, so no question is scripted: deleting just ends the insert,
    // leaving the dataset browsing and no transaction open.
    e->B_AdicionaClick();
    e->Q_Participantes->FieldByName("VALOR_INICIAL")->SetValue(Variant(5));
    e->B_ExcluiClick();
    EXPECT_EQ(e->Q_Participantes->State(), vex::platform::dsBrowse);
    EXPECT_FALSE(sessao->Database().InTransaction());
}

} // namespace
