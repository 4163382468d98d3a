// The order editor's divergence tab on the test cluster: the occurrence items and the log of one
// order with their texts, grouped by occurrence and state, shown only under the divergence console
// and re-read with every group open on entering.
#include "directorder/ordem/tf_ordem_compra_direta.h"
#include "directorder/ordem/tf_ordem_compra_direta_detalhe.h"
#include "platform/db/field.h"
#include "platform/db/query.h"
#include "platform/ui/db_grid.h"
#include "tests/directorder/ordem_compra_direta_fixture.h"

#include <QGroupBox>
#include <QSplitter>
#include <QTabWidget>

#include <gtest/gtest.h>

using namespace vex::platform;
using vex::test::OrdemCompraDiretaTeste;
using Detalhe = TF_OrdemCompraDiretaDetalhe;

namespace {

// SQL text, not a C++ date: the server works it out as midnight five days after the day of the
// run, so the orders do not depend on a calendar date fixed here.
const char *const Previsao = "trunc(sysdate()) + 5";

// The helpers write rows straight to the database with the admin connection, and the tests then
// read them back through the editor's two queries and grids. Ids are fixed by each test, and texts
// are built from them, so a row can be recognised wherever it shows up.
class DivergenciasOrdemTest : public OrdemCompraDiretaTeste {
protected:
    // Adds lookup rows shared by the tests of this suite. They are not removed, and ON CONFLICT DO
    // NOTHING lets a later run find them in place; a row already there keeps its own values.
    static void SetUpTestSuite()
    {
        // A static method of the same name hides the base's, and the framework calls just this
        // one, so the base's set-up has to be called by hand.
        OrdemCompraDiretaTeste::SetUpTestSuite();
        // Resolution 2 has a null necessita_justificativa on purpose: the first test checks how
        // the editor's query reads it.
        Sql(R"(
INSERT INTO orbeq_mat.parametro_materiais (id_parametro_materiais, codigo_empresa) VALUES (1, 1)
    ON CONFLICT (codigo_empresa) DO NOTHING;
INSERT INTO orbeq_mat.nota_entrada_divergencia (id_nota_entrada_divergencia, descricao) VALUES
    (1, 'QUANTIDADE DIVERGENTE'), (2, 'PRECO DIVERGENTE') ON CONFLICT DO NOTHING;
INSERT INTO orbeq_mat.ocorrencias_compras (id_ocorrencias_compras, descricao, necessita_justificativa,
    necessita_aprovacao, operacao) VALUES
    (1, 'ENTREGA PARCIAL', 1, 0, 'Q'), (2, 'PRECO ACIMA', NULL, 1, 'P') ON CONFLICT DO NOTHING;
)");
    }
    void SetUp() override
    {
        OrdemCompraDiretaTeste::SetUp();
        // The console is on by default, since the tests that select the divergence tab need it to
        // be there. The tab test changes the setting for itself.
        Console(1);
        // Clears what an earlier test left, because TearDown does not and the tests insert fixed
        // ids. Items and log rows carry an occurrence's id, so they go before the occurrences.
        Sql("DELETE FROM orbeq_mat.nota_entrada_ocorr_item; DELETE FROM orbeq_mat.nota_entrada_ocorr_log; "
            "DELETE FROM orbeq_mat.nota_entrada_ocorrencia;");
    }
    void TearDown() override
    {
        OrdemCompraDiretaTeste::TearDown();
        // Removes the parameter row of company 1, so that the console setting does not carry over
        // into other suites on the same database.
        Sql("DELETE FROM orbeq_mat.nota_entrada_parametros WHERE codigo_empresa = 1");
    }
    // Runs outside the editor's own queries, which lets a test add rows while the editor is open,
    // as another user would.
    static void Sql(const std::string &sql) { vex::test::SuiteDatabase::Get().Admin().Exec(sql); }
    static void Console(int usa)
    {
        // An upsert, so it works whether or not the company has a row: after the tab test deletes
        // the row, Console(1) inserts it again, and after Console(1), Console(0) just changes the
        // value.
        Sql("INSERT INTO orbeq_mat.nota_entrada_parametros (codigo_empresa, utiliza_console_divergencia) "
              "VALUES (1, " + std::to_string(usa) + ") ON CONFLICT (codigo_empresa) DO UPDATE SET "
              "utiliza_console_divergencia = EXCLUDED.utiliza_console_divergencia");
    }
    // An occurrence of an order of this year in state `situacao`.
    static void Ocorrencia(int id, int ordem, const std::string &situacao)
    {
        // The state goes into the SQL as written, so the caller brings the quotes: "'P'" for a
        // letter, "NULL" for no state. The year is the server's current one and, with the number,
        // ties the occurrence to its order.
        Sql("INSERT INTO orbeq_mat.nota_entrada_ocorrencia (id_nota_entrada_ocorrencia, ano_ordem_compra, "
              "numero_ordem_compra, situacao) VALUES (" + std::to_string(id) +
              ", extract(year FROM current_date), " + std::to_string(ordem) + ", " + situacao + ")");
    }
    // An item of an occurrence, created on `criacao` and approved on `aprovacao` (SQL dates).
    static void Item(int id, int ocorrencia, int divergencia, int resolucao, const std::string &tipo,
                     const std::string &situacao, const std::string &criacao, const std::string &aprovacao)
    {
        // Here the type and the state are quoted by the helper, unlike in Ocorrencia, while both
        // dates stay raw SQL so that "NULL" or a to_date call can be passed. The approver is
        // filled in even without an approval date, which is why expected lines may end in
        // "APROVADOR|" with an empty last cell.
        Sql("INSERT INTO orbeq_mat.nota_entrada_ocorr_item (id_nota_entrada_ocorr_item, "
              "id_nota_entrada_ocorrencia, id_nota_entrada_divergencia, id_ocorrencias_compras, "
              "tipo_divergencia, situacao, justificativa, usuario_criacao, data_criacao, usuario_aprovacao, "
              "data_aprovacao) VALUES (" + std::to_string(id) + ", " + std::to_string(ocorrencia) + ", " +
              std::to_string(divergencia) + ", " + std::to_string(resolucao) + ", '" + tipo + "', '" +
              situacao + "', 'JUSTIFICATIVA " + std::to_string(id) + "', 'RECEBEDOR', " + criacao +
              ", 'APROVADOR', " + aprovacao + ")");
    }
    static void Log(int id, int ocorrencia, const std::string &data, const std::string &situacao)
    {
        // Description, user and terminal all end in the log's id, so a cell taken from the wrong
        // row shows: log 2 gives PASSO 2, USUARIO2 and TERMINAL2. Date and state are raw SQL.
        Sql("INSERT INTO orbeq_mat.nota_entrada_ocorr_log (id_nota_entrada_ocorr_log, id_nota_entrada_ocorrencia, "
              "descricao, data, usuario, nome_terminal, situacao) VALUES (" + std::to_string(id) + ", " +
              std::to_string(ocorrencia) + ", 'PASSO " + std::to_string(id) + "', " + data + ", 'USUARIO" +
              std::to_string(id) + "', 'TERMINAL" + std::to_string(id) + "', " + situacao + ")");
    }
    // Opens an order of the list in the editor and runs `passo` on it; the editor is then left.
    void Abre(int numero, const std::function<void(Detalhe &)> &passo)
    {
        // AlteraRegistro opens the list's current row, so the list must be on the order first, and
        // the dialog's script must be in place before the modal form appears.
        VaiPara(numero);
        dialogs->ExpectModal<Detalhe>([&](Detalhe &f) {
            passo(f);
            // Without this the modal call would not return. An ASSERT that fails inside `passo`
            // leaves just `passo`, so the editor is still closed.
            f.Close();
        });
        lista->Detalhe->AlteraRegistro(lista->MainTable);
    }
    // Every dataset row, in the dataset's order, its shown cells' texts joined by "|".
    static QStringList Linhas(DBGrid *grade)
    {
        QStringList linhas;
        // Goes by dataset row and not by grid row, so group headers and collapsed groups do not
        // affect the result.
        for (int linha = 0; linha < grade->DataSet()->RecordCount(); ++linha) {
            QStringList celulas;
            // Hidden columns are skipped. The occurrence id and its state are not among the shown
            // cells, so the tests read them with Campos.
            for (int coluna = 0; coluna < grade->ColumnCount(); ++coluna)
                if (grade->Column(coluna).Visible())
                    celulas << grade->Model()->CellText(linha, coluna);
            linhas << celulas.join(QLatin1Char('|'));
        }
        return linhas;
    }
    // What the grid shows, top to bottom: the group headers' texts, and a row as its text in
    // one column.
    static QStringList Vista(DBGrid *grade, int coluna)
    {
        QStringList linhas;
        DBGridModel *modelo = grade->Model();
        // Counts the grid's own rows, headers included, and DatasetRow turns such a row into the
        // dataset's index before the cell is read. Rows of a collapsed group would be absent, so
        // comparing the whole list also proves that the groups are open.
        for (int linha = 0; linha < modelo->rowCount(); ++linha)
            linhas << (modelo->IsGroupRow(linha) ? modelo->GroupText(linha)
                                                 : modelo->CellText(modelo->DatasetRow(linha), coluna));
        return linhas;
    }
    // Reads the query directly, which also reaches fields the grid does not show. An empty query
    // gives an empty list.
    static QStringList Campos(Query *q, const char *campo)
    {
        QStringList valores;
        for (int linha = 0; linha < q->RecordCount(); ++linha)
            valores << q->FieldByName(QString::fromLatin1(campo))->DisplayTextAt(linha);
        return valores;
    }
};

TEST_F(DivergenciasOrdemTest, OccurrenceItemsOfTheOrderWithTheirTexts)
{
    InsereOrdem(201, "NULL", 0, 0, Previsao, 10);
    InsereOrdem(202, "NULL", 0, 0, Previsao, 10);
    // The times differ on purpose: the grid shows the day alone, and 23:59 must still read
    // 17/11/2026.
    const char *const dia1 = "to_date('05/03/2026 09:30', 'DD/MM/YYYY HH24:MI')";
    const char *const dia2 = "to_date('17/11/2026 23:59', 'DD/MM/YYYY HH24:MI')";
    // Inserted out of order, item keys unlike the occurrences' order: the rows come by occurrence.
    Ocorrencia(14, 201, "'X'");
    Ocorrencia(13, 201, "'R'");
    Ocorrencia(12, 201, "'A'");
    Ocorrencia(11, 201, "'P'");
    // A null state and the unlisted 'X' of occurrence 14 are both expected to read "Pendente".
    Ocorrencia(15, 201, "NULL");
    Ocorrencia(21, 202, "'P'");
    // The same letter reads differently on an item and on an occurrence: A is "Aprovada" here but
    // "Aguardando Aprovação" there, and R is "Reprovada" here but "Resolvida" there. An item
    // waiting for approval has N.
    Item(102, 14, 2, 2, "NF", "P", dia1, "NULL");
    Item(104, 13, 1, 1, "NO", "R", dia1, dia2);
    Item(101, 12, 2, 2, "NF", "A", dia2, dia2);
    Item(108, 11, 2, 2, "NF", "N", dia2, "NULL");
    Item(105, 11, 1, 1, "NO", "P", dia1, "NULL");
    Item(103, 15, 1, 2, "NO", "N", dia1, "NULL");
    // Belongs to order 202, so it must not appear when order 201 is open.
    Item(201, 21, 1, 1, "NO", "P", dia1, "NULL");
    // Inside occurrence 11, item 105 comes before 108 although it was inserted after it.
    const struct {
        const char *ocorrencia, *situacaoOcorrencia, *linha;
    } esperado[] = {
        {"11", "Pendente",
         "Nota Entrada x Ordem Compra|QUANTIDADE DIVERGENTE|1|ENTREGA PARCIAL|JUSTIFICATIVA 105|Pendente|"
         "RECEBEDOR|05/03/2026|APROVADOR|"},
        {"11", "Pendente",
         "Nota Entrada x Físico|PRECO DIVERGENTE|2|PRECO ACIMA|JUSTIFICATIVA 108|Aguardando Aprovação|"
         "RECEBEDOR|17/11/2026|APROVADOR|"},
        {"12", "Aguardando Aprovação",
         "Nota Entrada x Físico|PRECO DIVERGENTE|2|PRECO ACIMA|JUSTIFICATIVA 101|Aprovada|"
         "RECEBEDOR|17/11/2026|APROVADOR|17/11/2026"},
        {"13", "Resolvida",
         "Nota Entrada x Ordem Compra|QUANTIDADE DIVERGENTE|1|ENTREGA PARCIAL|JUSTIFICATIVA 104|Reprovada|"
         "RECEBEDOR|05/03/2026|APROVADOR|17/11/2026"},
        {"14", "Pendente",
         "Nota Entrada x Físico|PRECO DIVERGENTE|2|PRECO ACIMA|JUSTIFICATIVA 102|Pendente|"
         "RECEBEDOR|05/03/2026|APROVADOR|"},
        {"15", "Pendente",
         "Nota Entrada x Ordem Compra|QUANTIDADE DIVERGENTE|2|PRECO ACIMA|JUSTIFICATIVA 103|"
         "Aguardando Aprovação|RECEBEDOR|05/03/2026|APROVADOR|"},
    };
    AbreLista();
    Abre(201, [&](Detalhe &f) {
        f.PageControl1->setCurrentWidget(f.tsDivergencias);
        const QStringList linhas = Linhas(f.gridOcorrencias);
        // Stops here on a wrong count, since the loop below indexes the lists by the expected
        // rows.
        ASSERT_EQ(linhas.size(), std::size(esperado));
        const QStringList ocorrencias = Campos(f.Q_ItensOcorencias, "ID_NOTA_ENTRADA_OCORRENCIA");
        const QStringList situacoes = Campos(f.Q_ItensOcorencias, "DESCRICAO_SITUACAO_OCORRENCIA");
        for (size_t i = 0; i < std::size(esperado); ++i) {
            SCOPED_TRACE(i);
            EXPECT_EQ(ocorrencias[int(i)], esperado[i].ocorrencia);
            EXPECT_EQ(situacoes[int(i)], esperado[i].situacaoOcorrencia);
            EXPECT_EQ(linhas[int(i)], esperado[i].linha);
        }
        // A null requirement reads 0.
        EXPECT_EQ(Campos(f.Q_ItensOcorencias, "NECESSITA_JUSTIFICATIVA").join(','), "1,0,0,1,0,0");
        // Grouped by occurrence and its state, every group open.
        EXPECT_EQ(Vista(f.gridOcorrencias, 4),
                  QStringList({"ID Ocorrências: 11 (2)", "Situação Ocorrência: Pendente (2)", "JUSTIFICATIVA 105",
                               "JUSTIFICATIVA 108", "ID Ocorrências: 12 (1)",
                               "Situação Ocorrência: Aguardando Aprovação (1)", "JUSTIFICATIVA 101",
                               "ID Ocorrências: 13 (1)", "Situação Ocorrência: Resolvida (1)", "JUSTIFICATIVA 104",
                               "ID Ocorrências: 14 (1)", "Situação Ocorrência: Pendente (1)", "JUSTIFICATIVA 102",
                               "ID Ocorrências: 15 (1)", "Situação Ocorrência: Pendente (1)",
                               "JUSTIFICATIVA 103"}));
    });
}

TEST_F(DivergenciasOrdemTest, HistoryOfTheOrdersOccurrencesNewestFirst)
{
    InsereOrdem(211, "NULL", 0, 0, Previsao, 10);
    InsereOrdem(212, "NULL", 0, 0, Previsao, 10);
    Ocorrencia(31, 211, "'R'");
    Ocorrencia(32, 211, "'P'");
    Ocorrencia(33, 212, "'P'");
    Log(1, 31, "to_date('01/02/2026 08:00', 'DD/MM/YYYY HH24:MI')", "'P'");
    Log(2, 32, "to_date('03/02/2026 10:00', 'DD/MM/YYYY HH24:MI')", "'A'");
    Log(3, 31, "to_date('03/02/2026 09:00', 'DD/MM/YYYY HH24:MI')", "'R'");
    // The newest entry of all, but of order 212: it would come first if the history were not
    // limited to the order shown.
    Log(4, 33, "to_date('04/02/2026 09:00', 'DD/MM/YYYY HH24:MI')", "'P'");
    Log(5, 32, "to_date('02/02/2026 12:00', 'DD/MM/YYYY HH24:MI')", "NULL");
    Log(6, 31, "to_date('02/02/2026 08:00', 'DD/MM/YYYY HH24:MI')", "'P'");
    AbreLista();
    Abre(211, [&](Detalhe &f) {
        f.PageControl1->setCurrentWidget(f.tsDivergencias);
        // Steps 2 and 3 show the same day, so their order rests on the hidden time: 10:00 comes
        // before 09:00. Steps 5 and 6 are told apart in the same way.
        EXPECT_EQ(Linhas(f.gridHistorico),
                  QStringList({"PASSO 2|03/02/2026|USUARIO2|TERMINAL2", "PASSO 3|03/02/2026|USUARIO3|TERMINAL3",
                               "PASSO 5|02/02/2026|USUARIO5|TERMINAL5", "PASSO 6|02/02/2026|USUARIO6|TERMINAL6",
                               "PASSO 1|01/02/2026|USUARIO1|TERMINAL1"}));
        EXPECT_EQ(Campos(f.Q_Historico, "DESCRICAO_SITUACAO").join(','),
                  "Aguardando Aprovação,Resolvida,Pendente,Pendente,Pendente");
        EXPECT_EQ(Campos(f.Q_Historico, "ID_NOTA_ENTRADA_OCORRENCIA").join(','), "32,31,32,31,31");
        // Grouped by occurrence and state, newest first inside each group, every group open.
        EXPECT_EQ(Vista(f.gridHistorico, 0),
                  QStringList({"ID Ocorrências: 31 (3)", "Situação Ocorrência: Pendente (2)", "PASSO 6", "PASSO 1",
                               "Situação Ocorrência: Resolvida (1)", "PASSO 3", "ID Ocorrências: 32 (2)",
                               "Situação Ocorrência: Aguardando Aprovação (1)", "PASSO 2",
                               "Situação Ocorrência: Pendente (1)", "PASSO 5"}));
    });
}

TEST_F(DivergenciasOrdemTest, TabShownOnlyUnderTheConsoleWithItsBands)
{
    InsereOrdem(221, "NULL", 0, 0, Previsao, 10);
    // The order matters: the last case shows that the tab returns after being absent, and leaves
    // the console on for the layout checks that follow the loop.
    const struct {
        const char *rotulo;
        int console;
        bool parametros, mostra;
    } casos[] = {
        {"console in use", 1, true, true},
        {"console off", 0, true, false},
        {"no divergence parameters", 0, false, false},
        {"shown again", 1, true, true},
    };
    AbreLista();
    for (const auto &caso : casos) {
        SCOPED_TRACE(caso.rotulo);
        if (caso.parametros)
            Console(caso.console);
        else
            Sql("DELETE FROM orbeq_mat.nota_entrada_parametros WHERE codigo_empresa = 1");
        Abre(221, [&](Detalhe &f) {
            // indexOf gives -1 for a page that is not in the tab widget, so a hidden tab is
            // expected to be taken out, not merely disabled.
            const int aba = f.PageControl1->indexOf(f.tsDivergencias);
            EXPECT_EQ(aba >= 0, caso.mostra);
            if (aba >= 0) {
                EXPECT_EQ(f.PageControl1->tabText(aba), "Ocorrências de Divergências");
            }
            EXPECT_EQ(f.PageControl1->currentWidget(), f.tsItens);
        });
    }
    Abre(221, [&](Detalhe &f) {
        // Both grids read-only, one above the other in the splitter, each in its group.
        EXPECT_TRUE(f.gridOcorrencias->ReadOnly());
        EXPECT_TRUE(f.gridHistorico->ReadOnly());
        // Both panes are dereferenced below, so a wrong count must stop the step.
        ASSERT_EQ(f.splitterDivergencias->count(), 2);
        EXPECT_EQ(qobject_cast<QGroupBox *>(f.splitterDivergencias->widget(0))->title(),
                  " Detalhes das Divergências ");
        EXPECT_EQ(qobject_cast<QGroupBox *>(f.splitterDivergencias->widget(1))->title(), " Histórico ");
        const struct {
            DBGrid *grade;
            QStringList bandas;
        } grades[] = {
            {f.gridOcorrencias,
             {"Divergência:Tipo,Divergência", "Ocorrência de Resolução:Ocorrência,Descrição,Justificativa,Situação",
              "Criação:Usuário,Data", "Aprovação:Usuário,Data"}},
            {f.gridHistorico, {"Ocorrência:Descrição", "Estação de Trabalho:Data,Usuário,Nome"}},
        };
        for (const auto &g : grades) {
            QStringList bandas;
            for (const GridBand &banda : g.grade->Header()->Bands()) {
                QStringList titulos;
                // A band covers columnCount columns from firstColumn: a start of 1 and a count of
                // 3 gives columns 1 to 3. Visibility is not checked, so a hidden column inside a
                // band would appear in the text too.
                for (int c = banda.firstColumn; c < banda.firstColumn + banda.columnCount; ++c)
                    titulos << g.grade->Column(c).Caption();
                bandas << banda.caption + ':' + titulos.join(',');
            }
            EXPECT_EQ(bandas, g.bandas);
        }
    });
}

TEST_F(DivergenciasOrdemTest, EnteringTheTabRereadsForTheOrderShown)
{
    InsereOrdem(231, "NULL", 0, 0, Previsao, 10);
    InsereOrdem(232, "NULL", 0, 0, Previsao, 10);
    Ocorrencia(41, 231, "'P'");
    Ocorrencia(42, 232, "'A'");
    Item(301, 41, 1, 1, "NO", "P", "sysdate()", "NULL");
    Item(302, 42, 2, 2, "NF", "A", "sysdate()", "sysdate()");
    Log(11, 41, "sysdate()", "'P'");
    Log(12, 42, "sysdate()", "'A'");
    AbreLista();
    Abre(231, [&](Detalhe &f) {
        f.PageControl1->setCurrentWidget(f.tsDivergencias);
        EXPECT_EQ(Campos(f.Q_ItensOcorencias, "ID_NOTA_ENTRADA_OCORR_ITEM").join(','), "301");
        EXPECT_EQ(Campos(f.Q_Historico, "ID_NOTA_ENTRADA_OCORR_LOG").join(','), "11");
        // Recorded meanwhile: read on the next entry.
        Item(303, 41, 2, 2, "NF", "N", "sysdate()", "NULL");
        // Dated a day ahead so that it surely sorts before log 11, whatever the time between the
        // two inserts.
        Log(13, 41, "sysdate() + 1", "'A'");
        // Collapsed by hand, so that the open groups seen later can come only from entering the
        // tab again.
        f.gridOcorrencias->CollapseAll();
        f.gridHistorico->CollapseAll();
        f.PageControl1->setCurrentWidget(f.tsItens);
        // Item 303 is already in the database, yet the count stays at 1: leaving the tab does not
        // read again.
        EXPECT_EQ(f.Q_ItensOcorencias->RecordCount(), 1);
        f.PageControl1->setCurrentWidget(f.tsDivergencias);
        EXPECT_EQ(Campos(f.Q_ItensOcorencias, "ID_NOTA_ENTRADA_OCORR_ITEM").join(','), "301,303");
        EXPECT_EQ(Campos(f.Q_Historico, "ID_NOTA_ENTRADA_OCORR_LOG").join(','), "13,11");
        // Every group open again, the new ones included.
        EXPECT_EQ(Vista(f.gridOcorrencias, 4),
                  QStringList({"ID Ocorrências: 41 (2)", "Situação Ocorrência: Pendente (2)", "JUSTIFICATIVA 301",
                               "JUSTIFICATIVA 303"}));
        EXPECT_EQ(Vista(f.gridHistorico, 0),
                  QStringList({"ID Ocorrências: 41 (2)", "Situação Ocorrência: Aguardando Aprovação (1)", "PASSO 13",
                               "Situação Ocorrência: Pendente (1)", "PASSO 11"}));
    });
    // The next order shown: the tab reads its own occurrences, not the last order's.
    Abre(232, [&](Detalhe &f) {
        f.PageControl1->setCurrentWidget(f.tsDivergencias);
        EXPECT_EQ(Campos(f.Q_ItensOcorencias, "ID_NOTA_ENTRADA_OCORR_ITEM").join(','), "302");
        EXPECT_EQ(Campos(f.Q_Historico, "ID_NOTA_ENTRADA_OCORR_LOG").join(','), "12");
        EXPECT_EQ(Vista(f.gridOcorrencias, 4),
                  QStringList({"ID Ocorrências: 42 (1)", "Situação Ocorrência: Aguardando Aprovação (1)",
                               "JUSTIFICATIVA 302"}));
    });
}

} // namespace
