// The parameters list: what a new row stores, the rule book every save goes through, the
// purchase-monitoring job, reading and writing every column, editing after another session's save,
// and deletion.
#include "parameters/padroes_parametros.h"
#include "parameters/sql_parametros_materiais.h"
#include "parameters/tf_parametros_materiais_detalhe.h"
#include "platform/db/field.h"
#include "platform/db/query.h"
#include "platform/report/report.h"
#include "platform/report/report_preview.h"
#include "platform/report/report_viewer.h"
#include "platform/ui/db_edit.h"
#include "platform/ui/db_grid.h"
#include "tests/parameters/parametros_fixture.h"

#include <QScopeGuard>
#include <QToolButton>

#include <map>

#include <set>

using namespace vex::test;
using vex::platform::Message;
using vex::platform::Variant;

namespace {

// Adds nothing to the shared fixture; it gives the test of the defaults a suite name of its own.
class ListaParametros : public ParametrosTeste {};

// A new row stores the defaults of every option, the letter codes and the three templates, whose
// bodies end every line, the last included, with a carriage return and a line feed.
TEST_F(ListaParametros, NewRowStoresItsDefaultsAndTemplates)
{
    NovaLinhaValida();
    // The checks below read the stored row, so a failed save ends the test here and prints the
    // collected errors.
    ASSERT_TRUE(Grava()) << erros.join(u'\n').toStdString();

    // Values are compared as the text the server returns, so numbers carry the decimals of their
    // column: 0 becomes "0.0000" in percentual_desconto_custo and 5 becomes "5.00" in
    // tamanho_maximo_anexo.
    const struct {
        const char *coluna;
        std::string armazenado;
    } casos[] = {
        {"imprime_etiqueta_cod_barra", "0"},
        {"isenta_ipi", "0"},
        {"desconto_automatico_custo", "0"},
        {"percentual_desconto_custo", "0.0000"},
        {"utiliza_alcada_minimo", "0"},
        {"compra_atualiza_tabela_preco", "0"},
        {"abatimento_titulo_devolucao", "0"},
        {"utiliza_devolucao_funcionario", "0"},
        {"empenho_objeto_compra_direta", "U"},
        {"utiliza_leitura_cracha", "0"},
        {"permite_varios_vencedores", "0"},
        {"imprime_vale_funcionario", "0"},
        {"considera_desc_oc_ne", "0"},
        {"unica_solicitacao_compra_mat", "0"},
        {"forma_gera_solicitacao_compra", "O"},
        {"devolucao_considera_desconto", "0"},
        {"utiliza_notify_follow_up", "0"},
        {"permite_obj_custo_bem_baixado", "0"},
        {"utiliza_processo_web", "0"},
        {"permite_baixar_divergencia_ne", "0"},
        {"monitorar_processa_compra", "0"},
        {"reenviar_monitorar", "0"},
        {"tamanho_maximo_anexo", "5.00"},
        {"tipo_tolerancia_prazo_pagto", "P"},
        {"gerar_titulo_receber", "0"},
        {"dias_vencimento", "0"},
        {"metodo_calc_prazo_entrega_oc", "E"},
        {"imprime_prazo_pgto_oc", "D"},
        {"gera_adiantamento_devolucao", "0"},
        {"permite_alterar_dev_financeira", "0"},
        {"gerar_ocorrencia", "1"}, // the one option a valid row needs
        {"envia_notif_prazo_entrega", "0"},
        {"notif_solicitacao_aprovada", "0"},
        {"notif_processo_liberado", "0"},
        {"notif_notaentrada_fechada", "0"},
        {"gera_reserva_preventiva", "0"},
        {"dias_execucao_reserva", "0"},
        {"utiliza_workflow_produtos", "0"},
        {"utiliza_normativa_brc", "0"},
        {"brc_controle_qualidade", "0"},
        {"formato_condicao_pagamento", "0"},
        {"marcar_auto_nota_entrada_difal", "0"},
        {"gerar_titulo_pagar_difal", "0"},
        {"busca_tipo_imposto_difal", "N"},
        {"prefixo_documento_difal", "DIFAL NF:"},
        {"dia_vencimento_difal", "10"},
        {"fato_gerador_vencimento_difal", "C"},
        {"vencimento_proximo_mes_difal", "1"},
        {"antecipa_vencimento_difal", "0"},
        {"codigo_barras_saida_material", "0"},
        {"bloquear_requisi_erro_leitura", "0"},
        {"ativa_validacao_pagamento_oc", "0"},
        {"ressarcimento_automatico", "N"},
        {"dias_vencimento_ressarcimento", "0"},
        {"vencimento_proximo_mes", "0"},
        {"ativar_alcadas_compras", "0"},
        {"formato_assunto_mail",
         "Referente ao Pedido de Cotação do Processo de Compra <numero_processo>"},
        {"formato_mensagem_mail",
         "\r\nPrezado Fornecedor\r\n\r\nSegue e-mail com o arquivo COTACAO.XLS anexado referente "
         "ao\r\nPedido de Cotação do Processo de Compra <numero_processo>\r\n"},
        {"formato_assunto_web",
         "Referente ao Convite de Cotação do Processo de Compra <numero_processo>"},
        {"formato_mensagem_web",
         "\r\nPrezado Fornecedor\r\n\r\nVocê foi convidado a participar da cotação No. "
         "<numero_processo>\r\n\r\nPara digitar os preços e as condições comerciais, clique no "
         "link abaixo:\r\n<link_cotacao>\r\n\r\nEm caso de primeiro acesso ou esquecimento de "
         "senha, na página inicial encontrará as instruções.\r\n\r\nAtenciosamente, "
         "\r\n\r\n\r\n<nome_comprador>\r\n<razao_social_empresa>\r\n<e_mail_comprador>\r\n"
         "<fone_empresa>\r\n"},
        {"assunto_mail_ordem_compra", "Referente ao Processo de Compra <numero_processo>"},
        {"mensagem_mail_ordem_compra",
         "\r\nPrezado Fornecedor\r\n\r\nSegue e-mail com o arquivo ORDEM_COMPRA.PDF anexado "
         "referente a\r\nOrdem de Compra <numero_ordem_compra>\r\n"},
        // Untouched by the defaults.
        {"complemento_titulo", ""},
        {"saida_balanco", ""},
    };
    // Armazenado reads from the table, not from the dataset, so this proves what was saved. The
    // first argument is the company, and a column left empty is expected as an empty text.
    for (const auto &c : casos)
        EXPECT_EQ(Armazenado(1, c.coluna), c.armazenado) << c.coluna;
    // The key is the sequence's value taken for the row.
    EXPECT_EQ(Valor("SELECT CAST(p.id_parametro_materiais = s.last_value AS text) "
                    "FROM orbeq_mat.parametro_materiais p, orbeq_mat.sq_parametro_materiais s"),
              "true");
}

// The job number is part of the message, so these tests expect the created job to get number
// 200000. Jobs() looks for the same number.
const QString Criado = QStringLiteral("Serviço de monitoramento CRIADO com sucesso! (Job 200000)");
const QString Excluido =
    QStringLiteral("Serviço de monitoramento EXCLUÍDO com sucesso! (Job 200000)");

// Saves rows of several companies through one open list and counts the job they share. The order
// of the saves matters, since the job depends on which companies already monitor.
class MonitoramentoParametros : public ParametrosTeste {
protected:
    // Fills the text, the hour limits and the recipient both for 1 and for 0. Two saves of the
    // same company then differ in the switch alone, and a change in the job can only come from it.
    void Monitora(int monitora)
    {
        Define("MONITORAR_PROCESSA_COMPRA", Variant(monitora));
        Define("ID_AUTO_TEXTO_MONITORAR", Variant(1));
        for (const char *horas : {"QTD_HORAS_SOLICITACAO_URGENTE", "QTD_HORAS_SOLICITACAO_NORMAL",
                                  "QTD_HORAS_PROCESSO_COMPRA", "QTD_HORAS_REQUISICAO_MATERIAL"})
            Define(horas, Variant(2));
        Define("EMAIL_DESTINATARIO", Variant("compras@teste.com.br"));
    }
    // Saves a company's row with monitoring on or off: new when it has none yet.
    void GravaEmpresa(int empresa, int monitora)
    {
        // The list stays open from one call to the next, so a later company is saved in the same
        // session as the earlier ones.
        if (!lista)
            AbreLista();
        // Locate also moves to the row it finds, so Edit below opens that company's row. When it
        // finds none, a new row is started instead.
        if (lista->Q_Parametros->Locate("CODIGO_EMPRESA", Variant(empresa))) {
            // An existing row does not go through NovaLinhaValida, so the editor is told the
            // company here. Otherwise a save of company 1 after one of company 2 could still be
            // answered with 2.
            editor->CodigoEmpresa = Variant(empresa);
            lista->Q_Parametros->Edit();
        } else {
            NovaLinhaValida(empresa);
        }
        Monitora(monitora);
        // A fatal assertion leaves only this helper, not the test that called it; the test goes
        // on, but is already marked as failed.
        ASSERT_TRUE(Grava()) << erros.join(u'\n').toStdString();
    }
    // Counting, instead of looking for one, also exposes a job registered twice.
    int Jobs() { return Contagem("SELECT count(*) FROM orbeq.job_servidor WHERE job = 200000"); }
};

// The first company that monitors creates the job; the message waits until the save has
// committed.
TEST_F(MonitoramentoParametros, FirstCompanyCreatesTheJobAndSaysSoAfterCommit)
{
    dialogs->Expect(Message::Information, Criado);
    GravaEmpresa(1, 1);
    // Still pending after the save has returned: the message was not shown from inside it.
    EXPECT_EQ(dialogs->Pending(), 1);
    // Runs the queued events, which is when the waiting message appears and uses up the
    // expectation.
    ProcessaEventos();
    EXPECT_EQ(dialogs->Pending(), 0);
    EXPECT_EQ(Jobs(), 1);
    // Compares the registered call word for word, since this text is what the job will run.
    EXPECT_EQ(Valor("SELECT what FROM dba_jobs WHERE job = 200000"),
              "BEGIN ORBEQ_MAT.PKG_ORDEM_COMPRA.MONITORAR_PROCESSO_COMPRA; COMMIT; END;");
}

// A second company joins silently; the first leaving while the second monitors drops nothing;
// the last leaving drops the job.
TEST_F(MonitoramentoParametros, LastCompanyLeavingDropsTheJob)
{
    // One creation message is expected for the whole test. The saves further down have none queued
    // until the last company leaves.
    dialogs->Expect(Message::Information, Criado);
    GravaEmpresa(1, 1);
    ProcessaEventos();
    // Company 2 finds the job already there, so the count must stay at 1 and not go to 2.
    GravaEmpresa(2, 1);
    ProcessaEventos();
    EXPECT_EQ(Jobs(), 1);
    GravaEmpresa(1, 1); // saved again unchanged: nothing
    ProcessaEventos();
    // Company 1 stops while company 2 still monitors. Dropping the job here would end the
    // monitoring of company 2 as well.
    GravaEmpresa(1, 0);
    ProcessaEventos();
    EXPECT_EQ(Jobs(), 1);
    // Queued only now, so that a removal message raised by one of the earlier saves would have
    // found no expectation.
    dialogs->Expect(Message::Information, Excluido);
    GravaEmpresa(2, 0);
    ProcessaEventos();
    EXPECT_EQ(Jobs(), 0);
}

// A save that fails after the job step undoes the job with the row and says nothing.
TEST_F(MonitoramentoParametros, FailedSaveLeavesTheJobsAndShowsNothing)
{
    // The trigger is created over the administrator's connection, apart from the session whose
    // save is going to fail.
    Connection &admin = SuiteDatabase::Get().Admin();
    // The trigger raises an error just for rows whose complemento_titulo is 'FALHA'. The row thus
    // passes the rule book and fails in the database, at the point where the job step has to be
    // undone with it.
    admin.Exec(R"(
CREATE FUNCTION orbeq_mat.falha_parametro_teste() RETURNS trigger LANGUAGE plpgsql AS $$
BEGIN
    IF NEW.complemento_titulo = 'FALHA' THEN
        RAISE EXCEPTION 'falha simulada na gravação';
    END IF;
    RETURN NEW;
END $$;
CREATE TRIGGER falha_parametro_teste BEFORE INSERT OR UPDATE ON orbeq_mat.parametro_materiais
    FOR EACH ROW EXECUTE FUNCTION orbeq_mat.falha_parametro_teste();
)");
    // The guard runs on every way out, a failed assertion included, so the trigger cannot reach
    // later tests. The trigger is dropped first, because PostgreSQL refuses to drop a function
    // that a trigger still uses.
    const auto remove = qScopeGuard([&admin] {
        admin.Exec("DROP TRIGGER falha_parametro_teste ON orbeq_mat.parametro_materiais;"
                   "DROP FUNCTION orbeq_mat.falha_parametro_teste()");
    });
    AbreLista();
    NovaLinhaValida(1);
    // Monitoring is on with no other company saved, the case in which a successful save would
    // create the job.
    Monitora(1);
    Define("COMPLEMENTO_TITULO", Variant("FALHA"));
    EXPECT_FALSE(Grava());
    // The success message waits for the event loop, as the first test shows. Without this step,
    // its absence would prove nothing.
    ProcessaEventos();
    EXPECT_EQ(Jobs(), 0);
    EXPECT_EQ(Contagem("SELECT count(*) FROM orbeq_mat.parametro_materiais"), 0);
    // The size is asserted first because the next line reads erros[0].
    ASSERT_EQ(erros.size(), 1);
    EXPECT_TRUE(erros[0].contains("falha simulada")) << erros[0].toStdString();
}

// Tools for tests on whole rows: one fills a row with recognisable values straight in the table,
// one compares two stored rows, and one saves without the rule book. Together they show whether
// the statements put each value in its own column.
class LinhaParametros : public ParametrosTeste {
protected:
    // The table's columns as the catalogue lists them, upper case, in order.
    static std::vector<std::string> ColunasDoCatalogo()
    {
        // The order of the table is kept because ColumnListIsTheTablesLessThePassword compares
        // position by position.
        std::vector<std::string> colunas;
        for (const auto &linha : SuiteDatabase::Get().Admin().Rows(
                 "SELECT upper(column_name) FROM information_schema.columns "
                 "WHERE table_schema = 'orbeq_mat' AND table_name = 'parametro_materiais' "
                 "ORDER BY ordinal_position"))
            colunas.push_back(linha[0]);
        return colunas;
    }

    // A row of company `empresa` with a distinct value in every column, written as the server
    // would hold it.
    static void InsereLinhaDistinta(int empresa, int id)
    {
        // For types whose length the catalogue leaves empty, the length is taken from atttypmod,
        // which holds it plus 4. A stored 34 means 30 characters. The row is read by position
        // further down: t[2] is the precision, t[3] the scale and t[4] the length.
        const auto tipos = SuiteDatabase::Get().Admin().Rows(
            "SELECT column_name, data_type, coalesce(numeric_precision, 0), "
            "coalesce(numeric_scale, 0), coalesce(character_maximum_length, (SELECT a.atttypmod - "
            "4 "
            "FROM pg_attribute a WHERE a.attrelid = 'orbeq_mat.parametro_materiais'::regclass "
            "AND a.attname = column_name)), udt_name "
            "FROM information_schema.columns WHERE table_schema = 'orbeq_mat' "
            "AND table_name = 'parametro_materiais' ORDER BY ordinal_position");
        std::string nomes;
        std::string valores;
        int i = 0;
        for (const auto &t : tipos) {
            // The counter goes up for the key and the company too, so a column's value follows
            // from its place in the table.
            ++i;
            const std::string &nome = t[0];
            std::string valor;
            if (nome == "id_parametro_materiais")
                valor = std::to_string(id);
            else if (nome == "codigo_empresa")
                valor = std::to_string(empresa);
            else if (t[1] == "numeric") {
                // Precision less scale leaves the digits before the decimal point: a numeric(10,4)
                // has 6.
                const int inteiros = std::stoi(t[2]) - std::stoi(t[3]);
                long long maximo = 1;
                for (int k = 0; k < inteiros; ++k)
                    maximo *= 10;
                // Keeps the value between 1 and maximo - 1, so it fits the column and is not zero.
                // With two whole digits maximo is 100: i = 98 gives 99 and i = 99 starts again at
                // 1. The ".25" needs two decimals, so a column with fewer gets a whole number.
                valor = std::to_string(i % (maximo - 1) + 1) + (std::stoi(t[3]) > 1 ? ".25" : "");
            } else if (t[1].rfind("timestamp", 0) == 0)
                valor = "oracle.to_date('2024-01-01', 'YYYY-MM-DD') + " + std::to_string(i);
            else if (t[1] == "text")
                valor = "'linha " + std::to_string(i) + "' || chr(13) || chr(10)";
            else {
                const int tamanho = std::stoi(t[4]);
                // The closing X lets a cut value be noticed: "V12X" shortened to "V12" no longer
                // matches.
                std::string texto = "V" + std::to_string(i) + "X";
                // A column too short for the text gets a single letter instead. For i = 27 that is
                // 27 % 26 = 1, so 'B'. Letters come round again after 26 columns, so short columns
                // can share a value.
                if (static_cast<int>(texto.size()) > tamanho)
                    texto = std::string(1, static_cast<char>('A' + i % 26));
                valor = "'" + texto + "'";
            }
            nomes += (nomes.empty() ? "" : ", ") + nome;
            valores += (valores.empty() ? "" : ", ") + valor;
        }
        // The values go in as SQL expressions, not as parameters, which is what lets chr(13) and
        // the date sum be worked out by the server.
        SuiteDatabase::Get().Admin().Exec("INSERT INTO orbeq_mat.parametro_materiais (" + nomes +
                                          ") VALUES (" + valores + ")");
    }

    // The stored columns of two rows that differ, less the key, the company and the password.
    static std::vector<std::string> Diferencas(int empresaA, int empresaB)
    {
        std::vector<std::string> diferentes;
        for (const std::string &coluna : ColunasDoCatalogo()) {
            // The key and the company have to differ between two rows, and the password is not
            // carried by the list's statements, so none of the three says anything about a copy.
            if (coluna == "ID_PARAMETRO_MATERIAIS" || coluna == "CODIGO_EMPRESA" ||
                coluna == "SENHA_INVOICECARE")
                continue;
            if (Armazenado(empresaA, coluna) != Armazenado(empresaB, coluna))
                diferentes.push_back(coluna);
        }
        return diferentes;
    }

    // Writes the list's pending row with its statements alone, without the rule book.
    void GravaSemRegras()
    {
        // The handlers are not put back, so later saves in the same test also go without the rule
        // book. The distinct values are made up to tell columns apart and need not satisfy its
        // rules.
        lista->Q_Parametros->BeforePost = nullptr;
        lista->Q_Parametros->AfterPost = nullptr;
        ASSERT_TRUE(Grava()) << erros.join(u'\n').toStdString();
    }
};

// The statements carry every stored column but the password, and the query every one of them.
TEST_F(LinhaParametros, ColumnListIsTheTablesLessThePassword)
{
    // Built from the catalogue, so a new table column fails this test until it is added to
    // ColunasParametros.
    std::vector<std::string> esperadas;
    for (const std::string &coluna : ColunasDoCatalogo()) {
        if (coluna != "SENHA_INVOICECARE")
            esperadas.push_back(coluna);
    }
    // This local name hides the fixture's list, which is why the lines below write this->lista.
    std::vector<std::string> lista;
    for (const ColunaParametro &c : ColunasParametros())
        lista.push_back(c.nome);
    // Comparing the vectors checks the order as well as the names.
    EXPECT_EQ(lista, esperadas);

    AbreLista();
    for (const std::string &coluna : esperadas)
        EXPECT_NE(this->lista->Q_Parametros->FindField(QString::fromStdString(coluna)), nullptr)
            << coluna;
    // The password must be absent both as a field and from the query's text, so it does not reach
    // the client with the row.
    EXPECT_EQ(this->lista->Q_Parametros->FindField("SENHA_INVOICECARE"), nullptr);
    EXPECT_FALSE(SqlParametros().contains("SENHA_INVOICECARE"));
}

// Every column read into the row is written back to its own column, by the insert and by the
// update; the password stays as stored.
TEST_F(LinhaParametros, EveryColumnRoundTrips)
{
    InsereLinhaDistinta(1, 101);
    // No WHERE is needed, as this is the only row so far. The known password lets the checks at
    // the end tell a kept value from an overwritten one.
    SuiteDatabase::Get().Admin().Exec(
        "UPDATE orbeq_mat.parametro_materiais SET senha_invoicecare = 'segredo'");
    AbreLista();
    ASSERT_TRUE(lista->Q_Parametros->Locate("CODIGO_EMPRESA", Variant(1)));
    // The values are copied out first because Insert makes the new, empty row the current one;
    // after that, company 1's fields can no longer be read.
    std::map<QString, Variant> lidos;
    for (const ColunaParametro &c : ColunasParametros())
        lidos[QString::fromLatin1(c.nome)] = lista->Q_Parametros->FieldByName(c.nome)->Value();

    // Insert: a copy under company 2.
    lista->Q_Parametros->Insert();
    // Copies the key and the company along with the rest, so both must be replaced afterwards.
    // Setting them before this loop would have them overwritten with 101 and 1.
    for (const auto &[coluna, valor] : lidos)
        Define(coluna.toLatin1().constData(), valor);
    Define("ID_PARAMETRO_MATERIAIS", Variant(102));
    Define("CODIGO_EMPRESA", Variant(2));
    GravaSemRegras();
    // An empty list of differences means each value came back to the column it was read from; two
    // columns swapped on the way would both be named here.
    EXPECT_EQ(Diferencas(1, 2), std::vector<std::string>());

    // Update: company 1 written back unchanged keeps every value and its password.
    ASSERT_TRUE(lista->Q_Parametros->Locate("CODIGO_EMPRESA", Variant(1)));
    lista->Q_Parametros->Edit();
    // One column is changed on purpose. Its showing up as the sole difference proves that the
    // update reached the table and touched nothing else.
    Define("COMPLEMENTO_TITULO", Variant("ALTERADO"));
    GravaSemRegras();
    EXPECT_EQ(Diferencas(1, 2), std::vector<std::string>{"COMPLEMENTO_TITULO"});
    // The update leaves the password out, so company 1 keeps its own. The insert leaves it out
    // too, so the copy under company 2 has none.
    EXPECT_EQ(Armazenado(1, "senha_invoicecare"), "segredo");
    EXPECT_EQ(Armazenado(2, "senha_invoicecare"), "");
}

// The values read for empty columns, and the ones written for empty values.
TEST_F(LinhaParametros, EmptyColumnsReadAndWriteTheirDefaults)
{
    // The insert gives just the key and the company, and columns left out of an insert take the
    // table's defaults. The update then empties the ones under test, so that what is read below
    // comes from the query.
    SuiteDatabase::Get().Admin().Exec(
        "INSERT INTO orbeq_mat.parametro_materiais (id_parametro_materiais, codigo_empresa) "
        "VALUES (1, 1); UPDATE orbeq_mat.parametro_materiais SET "
        "formato_condicao_pagamento = NULL, marcar_auto_nota_entrada_difal = NULL, "
        "gerar_titulo_pagar_difal = NULL, busca_tipo_imposto_difal = NULL, "
        "prefixo_documento_difal = NULL, dia_vencimento_difal = NULL, "
        "fato_gerador_vencimento_difal = NULL, vencimento_proximo_mes_difal = NULL, "
        "antecipa_vencimento_difal = NULL, codigo_barras_saida_material = NULL, "
        "bloquear_requisi_erro_leitura = NULL, ressarcimento_automatico = NULL, "
        "dias_vencimento_ressarcimento = NULL, vencimento_proximo_mes = NULL, "
        "ativar_alcadas_compras = NULL, ativa_validacao_pagamento_oc = NULL");
    AbreLista();
    // An empty value is not read the same way everywhere: VENCIMENTO_PROXIMO_MES reads as 1,
    // although a new row stores 0, and ATIVA_VALIDACAO_PAGAMENTO_OC stays empty.
    const struct {
        const char *coluna;
        const char *lido;
    } lidos[] = {{"FORMATO_CONDICAO_PAGAMENTO", "0"},      {"MARCAR_AUTO_NOTA_ENTRADA_DIFAL", "0"},
                 {"GERAR_TITULO_PAGAR_DIFAL", "0"},        {"BUSCA_TIPO_IMPOSTO_DIFAL", "N"},
                 {"PREFIXO_DOCUMENTO_DIFAL", "DIFAL NF:"}, {"DIA_VENCIMENTO_DIFAL", "10"},
                 {"FATO_GERADOR_VENCIMENTO_DIFAL", "C"},   {"VENCIMENTO_PROXIMO_MES_DIFAL", "1"},
                 {"ANTECIPA_VENCIMENTO_DIFAL", "0"},       {"CODIGO_BARRAS_SAIDA_MATERIAL", "0"},
                 {"BLOQUEAR_REQUISI_ERRO_LEITURA", "0"},   {"RESSARCIMENTO_AUTOMATICO", "N"},
                 {"DIAS_VENCIMENTO_RESSARCIMENTO", "0"},   {"VENCIMENTO_PROXIMO_MES", "1"},
                 {"ATIVAR_ALCADAS_COMPRAS", "0"},          {"ATIVA_VALIDACAO_PAGAMENTO_OC", ""}};
    for (const auto &l : lidos)
        EXPECT_EQ(lista->Q_Parametros->FieldByName(l.coluna)->AsString(), l.lido) << l.coluna;

    lista->Q_Parametros->Edit();
    // Reading has already replaced the empty values, so these four are emptied again to test the
    // writing side on its own.
    for (const char *coluna : {"RESSARCIMENTO_AUTOMATICO", "DIAS_VENCIMENTO_RESSARCIMENTO",
                               "VENCIMENTO_PROXIMO_MES", "ATIVAR_ALCADAS_COMPRAS"})
        Define(coluna, Variant());
    // With the rule book off, the defaults found below can only come from the write itself.
    GravaSemRegras();
    // Read as empty and not touched since, yet stored as 0: this column gets its default when
    // written, not when read.
    EXPECT_EQ(Armazenado(1, "ativa_validacao_pagamento_oc"), "0");
    EXPECT_EQ(Armazenado(1, "ressarcimento_automatico"), "N");
    EXPECT_EQ(Armazenado(1, "dias_vencimento_ressarcimento"), "0");
    EXPECT_EQ(Armazenado(1, "vencimento_proximo_mes"), "1");
    EXPECT_EQ(Armazenado(1, "ativar_alcadas_compras"), "0");
    EXPECT_EQ(Armazenado(1, "busca_tipo_imposto_difal"), "N"); // written as read
}

// The list shows the rows of the companies the user may use, by company, with the company name.
TEST_F(LinhaParametros, ListsOnlyThePermittedCompanies)
{
    // The rows go in backwards, so the order in the list has to come from the query. Company 3 is
    // the one the user may not use, and it must be missing from the result.
    for (int empresa : {3, 2, 1})
        InsereLinhaDistinta(empresa, 200 + empresa);
    AbreLista();
    std::vector<std::pair<int, QString>> listadas;
    // Walks the rows as the query returned them, so the comparison covers the order as well as the
    // selection.
    for (lista->Q_Parametros->First(); !lista->Q_Parametros->Eof(); lista->Q_Parametros->Next())
        listadas.emplace_back(lista->Q_Parametros->FieldByName("CODIGO_EMPRESA")->AsInteger(),
                              lista->Q_Parametros->FieldByName("RAZAO_SOCIAL")->AsString());
    EXPECT_EQ(listadas, (std::vector<std::pair<int, QString>>{{1, "METALURGICA TESTE LTDA"},
                                                              {2, "ALIMENTOS TESTE S.A."}}));
    EXPECT_EQ(lista->windowTitle(), "Parâmetros do Módulo Suprimentos");
    EXPECT_EQ(lista->DBGrid1->Column(0).Caption(), "Empresa");
    EXPECT_EQ(lista->DBGrid1->Column(1).Caption(), "Razão Social");
}

// Altera starts from the stored row: a change another session saved meanwhile is kept by the
// next save.
TEST_F(LinhaParametros, AlteraKeepsAnotherSessionsChange)
{
    AbreLista();
    NovaLinhaValida(1);
    // The list now holds its own copy of the row. The update below makes that copy out of date,
    // which is the situation under test.
    ASSERT_TRUE(Grava());
    // One of the two changed columns has a control in the editor and the other,
    // hr_execucao_reserva, has none. A save from the old copy would lose both, and the second loss
    // would not be visible on the screen.
    SuiteDatabase::Get().Admin().Exec(
        "UPDATE orbeq_mat.parametro_materiais SET hr_execucao_reserva = 0.5, "
        "complemento_titulo = 'DE OUTRA SESSAO' WHERE codigo_empresa = 1");
    // The click on B_Altera does not return while the editor is open, so the steps to take inside
    // it are registered beforehand.
    dialogs->ExpectModal<TF_Parametros_Materiais_Detalhe>(
        [this](TF_Parametros_Materiais_Detalhe &f) {
            // The editor shows what is stored now.
            EXPECT_EQ(f.edtComplementoTitulo->text(), "DE OUTRA SESSAO");
            // Changes a third column, so the save has something to write and the other session's
            // values have to survive a real update.
            Define("DIAS_FUTUROS_ESTOQUE", Variant(45));
            f.B_Grava->click();
        });
    lista->B_Altera->click();
    EXPECT_TRUE(erros.isEmpty()) << erros.join(u'\n').toStdString();
    EXPECT_EQ(Armazenado(1, "complemento_titulo"), "DE OUTRA SESSAO");
    // The text carries the column's fifteen decimals; the value is the 0.5 written by the other
    // session.
    EXPECT_EQ(Armazenado(1, "hr_execucao_reserva"), "0.500000000000000");
    EXPECT_EQ(Armazenado(1, "dias_futuros_estoque"), "45");
}

// A company with write-off users cannot lose its row; one without is deleted after the question.
TEST_F(LinhaParametros, DeleteRefusedWhileTheCompanyHasWriteOffUsers)
{
    for (int empresa : {1, 2})
        InsereLinhaDistinta(empresa, 300 + empresa);
    // Gives company 1 one write-off user and company 2 none, so the two deletions below take
    // different paths.
    SuiteDatabase::Get().Admin().Exec(
        "INSERT INTO orbeq_mat.parametro_materiais_usuario_cp VALUES (1, 'COMPRADOR1', 1)");
    AbreLista();
    ASSERT_TRUE(lista->Q_Parametros->Locate("CODIGO_EMPRESA", Variant(1)));
    // No confirmation is queued along with the warning: the refusal has to come before the
    // question.
    dialogs->Expect(Message::Warning,
                    "Não foi possível excluir! O Parâmetro desta empresa possui itens!\rPor favor, "
                    "verifique na aba compras, sub-aba Usuários.");
    lista->B_Exclui->click();
    // Makes sure the warning has appeared before new expectations are queued, so a failure is
    // reported for the right step.
    dialogs->Verify();
    EXPECT_EQ(Contagem("SELECT count(*) FROM orbeq_mat.parametro_materiais"), 2);

    ASSERT_TRUE(lista->Q_Parametros->Locate("CODIGO_EMPRESA", Variant(2)));
    // Answers No first, to show that the row survives the question, and then Yes on the same row.
    dialogs->Expect(Message::Confirmation, "Deseja excluir registro?").Answer(vex::platform::mrNo);
    lista->B_Exclui->click();
    EXPECT_EQ(Contagem("SELECT count(*) FROM orbeq_mat.parametro_materiais"), 2);
    dialogs->Expect(Message::Confirmation, "Deseja excluir registro?").Answer(vex::platform::mrYes);
    lista->B_Exclui->click();
    // Lists the companies that are left instead of counting them; a count of 1 would also fit if
    // the wrong row had gone.
    EXPECT_EQ(Valor("SELECT string_agg(CAST(codigo_empresa AS text), ',') "
                    "FROM orbeq_mat.parametro_materiais"),
              "1");
    EXPECT_TRUE(erros.isEmpty()) << erros.join(u'\n').toStdString();
}

// Imprime prints the list as the grid shows it, previewed first.
TEST_F(LinhaParametros, PrintsTheListing)
{
    for (int empresa : {1, 2})
        InsereLinhaDistinta(empresa, 400 + empresa);
    AbreLista();
    EXPECT_TRUE(lista->B_Print->isEnabled());
    QStringList textos;
    // The preview is modal, so its content is gathered by this callback while the click below is
    // still running. The texts live outside it and are captured by reference, to be checked once
    // the preview has closed.
    dialogs->ExpectModal<vex::platform::ReportPreview>([&textos](vex::platform::ReportPreview &f) {
        // The first page is read right after this, so there has to be one.
        ASSERT_GE(f.Viewer->PageCount(), 1);
        for (const auto &item : f.Viewer->Model().pages[0].items)
            textos << item.text;
        // Closing the preview lets the click on B_Print return.
        f.Close();
    });
    lista->B_Print->click();
    // The caption comes from the grid's second column and the names below from its rows, so both
    // the heading and the data are seen to be printed.
    EXPECT_TRUE(textos.contains("Razão Social")) << textos.join(u'|').toStdString();
    EXPECT_TRUE(textos.contains("METALURGICA TESTE LTDA")) << textos.join(u'|').toStdString();
    EXPECT_TRUE(textos.contains("ALIMENTOS TESTE S.A."));
    EXPECT_FALSE(textos.contains("EMPRESA SEM PERMISSAO"));
}

} // namespace
