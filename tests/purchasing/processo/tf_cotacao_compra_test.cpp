// The purchase process list: its company and period, new processes, deleting a process, the
// participant count colours, the buttons that follow the current row, its languages and the
// history of changed dates.
#include "core/bases/tf_detail_grid2.h"
#include "core/dialogs/tf_filtro_global.h"
#include "platform/db/database.h"
#include "platform/db/errors.h"
#include "platform/db/query.h"
#include "platform/ui/application.h"
#include "platform/ui/date_edit.h"
#include "platform/ui/db_grid.h"
#include "purchasing/envio/tf_cotacao_compra_enviar_ordem_compra.h"
#include "purchasing/processo/tf_cotacao_compra_detalhe.h"
#include "purchasing/processo/tf_cotacao_compra_historico.h"
#include "tests/purchasing/comum/cotacao_compra_fixture.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QGroupBox>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QLineEdit>
#include <QScopeGuard>
#include <QTableView>
#include <QTest>
#include <QToolButton>

#include <algorithm>

using namespace vex::test;
using vex::platform::Message;
using vex::platform::Variant;

namespace {

std::vector<int> Ordenados(std::vector<int> numeros)
{
    std::sort(numeros.begin(), numeros.end());
    return numeros;
}

ProcessoTeste Processo(int numero, int dias = 1, int empresa = 1)
{
    ProcessoTeste p;
    p.numero = numero;
    p.diasAbertura = dias;
    p.empresa = empresa;
    return p;
}

class ListaCotacaoCompra : public CotacaoCompraTeste {
protected:
    // The server's date as the form reads it.
    QDate HojeNoServidor()
    {
        return QDate::fromString(QString::fromStdString(Valor("SELECT to_char(trunc(sysdate()), "
                                                              "'YYYY-MM-DD')")),
                                 Qt::ISODate);
    }

    // The detail form of the first generation, driving the list's query as the process detail
    // form does.
    TF_DetailGrid2 *Detalhe() { return vex::platform::CreateForm<TF_DetailGrid2>(lista); }

    // A process with material rows and payment options for its participants and two requests
    // attached to it.
    void InsereComCotacao(const ProcessoTeste &processo)
    {
        InsereProcesso(processo);
        const std::string n = std::to_string(processo.numero);
        SuiteDatabase::Get().Admin().Exec(
            "INSERT INTO orbeq_mat.cotacao_compra_material (id_cotacao_compra_material, "
            "id_cotacao_compra_fornecedor, codigo_material, quantidade) "
            "SELECT f.id_cotacao_compra_fornecedor * 10 + m, f.id_cotacao_compra_fornecedor, m, 5 "
            "FROM orbeq_mat.cotacao_compra_fornecedor f, generate_series(1, 2) m "
            "WHERE f.id_cotacao_compra = " +
            n +
            ";"
            "INSERT INTO orbeq_mat.cotacao_compra_forma_pagar (id_cotacao_compra_forma_pagar, "
            "id_cotacao_compra_fornecedor, id_condicao_pagamento_compra) "
            "SELECT f.id_cotacao_compra_fornecedor, f.id_cotacao_compra_fornecedor, 1 "
            "FROM orbeq_mat.cotacao_compra_fornecedor f WHERE f.id_cotacao_compra = " +
            n +
            ";"
            "INSERT INTO orbeq_mat.solicitacao_compra (ano_solicitacao, numero_solicitacao, "
            "codigo_empresa, ano_processo, numero_processo) VALUES "
            "(2024, " +
            n + "1, 1, 2024, " + n + "), (2024, " + n + "2, 1, 2024, " + n + ");");
    }

    // Deletes the list's current process through the detail protocol, answering Yes; a refusal
    // shows the warning given.
    void ExcluiLinhaAtual(const QString &aviso = QString())
    {
        dialogs->Expect(Message::Confirmation, "Deseja excluir registro?")
            .Answer(vex::platform::mrYes);
        if (!aviso.isEmpty())
            dialogs->Expect(Message::Warning, aviso);
        Detalhe()->ExcluiRegistro(lista->Q_Maintable);
    }

    // What is left of a process's quotation in the database, as counts.
    std::vector<int> RestosDoProcesso(int numero)
    {
        const std::string n = std::to_string(numero);
        const std::string fornecedores =
            "(SELECT id_cotacao_compra_fornecedor FROM orbeq_mat.cotacao_compra_fornecedor "
            "WHERE id_cotacao_compra = " +
            n + ")";
        return {
            Contagem("SELECT count(*) FROM orbeq_mat.processo_compra WHERE numero_processo = " + n),
            Contagem("SELECT count(*) FROM orbeq_mat.cotacao_compra WHERE numero_processo = " + n),
            Contagem("SELECT count(*) FROM orbeq_mat.cotacao_compra_fornecedor "
                     "WHERE id_cotacao_compra = " +
                     n),
            Contagem("SELECT count(*) FROM orbeq_mat.cotacao_compra_material "
                     "WHERE id_cotacao_compra_fornecedor IN (SELECT " +
                     n +
                     " * 100 + k "
                     "FROM generate_series(1, 9) k)"),
            Contagem("SELECT count(*) FROM orbeq_mat.cotacao_compra_forma_pagar "
                     "WHERE id_cotacao_compra_fornecedor IN (SELECT " +
                     n +
                     " * 100 + k "
                     "FROM generate_series(1, 9) k)"),
            Contagem("SELECT count(*) FROM orbeq_mat.hist_alt_cotacao_compra "
                     "WHERE id_cotacao_compra = " +
                     n),
            Contagem("SELECT count(*) FROM orbeq_mat.solicitacao_compra "
                     "WHERE numero_processo = " +
                     n),
        };
    }
};

// The period runs from 30 days before the server's date up to it, both days included; the
// company is the session's and the list shows only its processes. A new company refreshes the
// list at once, a new date only at the next Localiza.
TEST_F(ListaCotacaoCompra, PeriodAndCompanyChooseTheProcesses)
{
    InsereProcesso(Processo(201, 30));
    InsereProcesso(Processo(202, 0));
    InsereProcesso(Processo(203, 31));
    InsereProcesso(Processo(204, 1, 2));
    AbreLista();
    const QDate hoje = HojeNoServidor();
    EXPECT_EQ(lista->cxDateEdit2->date(), hoje);
    EXPECT_EQ(lista->cxDateEdit1->date(), hoje.addDays(-30));
    EXPECT_EQ(Ordenados(NumerosListados()), (std::vector<int>{201, 202}));

    // Only the companies the user may use are offered; company 3 is not.
    ASSERT_EQ(lista->DBLookupComboBox1->count(), 2);
    EXPECT_EQ(lista->DBLookupComboBox1->currentText(), "( 01) METALURGICA TESTE LTDA");
    EXPECT_EQ(lista->DBLookupComboBox1->itemText(1), "( 02) ALIMENTOS TESTE S.A.");

    lista->DBLookupComboBox1->setCurrentIndex(1);
    emit lista->DBLookupComboBox1->activated(1);
    EXPECT_EQ(NumerosListados(), std::vector<int>{204});

    lista->DBLookupComboBox1->setCurrentIndex(0);
    emit lista->DBLookupComboBox1->activated(0);
    EXPECT_EQ(Ordenados(NumerosListados()), (std::vector<int>{201, 202}));
    lista->cxDateEdit1->setDate(hoje.addDays(-40));
    EXPECT_EQ(Ordenados(NumerosListados()), (std::vector<int>{201, 202}));
    lista->B_Localiza->click();
    EXPECT_EQ(Ordenados(NumerosListados()), (std::vector<int>{201, 202, 203}));
    EXPECT_TRUE(erros.isEmpty()) << erros.join('\n').toStdString();
}

// A session company the user may not use leaves the box empty and lists the first company
// offered.
TEST_F(ListaCotacaoCompra, CompanyNotPermittedLeavesTheChoiceEmpty)
{
    InsereProcesso(Processo(211, 1, 1));
    InsereProcesso(Processo(212, 1, 2));
    sessao->Conexao().Exec("CALL pkg_orbeq.set_empresa(3)");
    AbreLista();
    EXPECT_EQ(lista->DBLookupComboBox1->currentIndex(), -1);
    EXPECT_EQ(NumerosListados(), std::vector<int>{211});
}

// A process saved through the detail protocol is written with the session's user name, gets its
// quotation record and the default delivery place, and is listed after Localiza.
TEST_F(ListaCotacaoCompra, NewProcessIsListedAfterLocaliza)
{
    AbreLista();
    ASSERT_TRUE(NumerosListados().empty());
    TF_DetailGrid2 *detalhe = Detalhe();
    dialogs->ExpectModal<TF_DetailGrid2>([](TF_DetailGrid2 &form) {
        form.MainTable->FieldByName("DESCRICAO")->SetAsString("PARAFUSOS DA LINHA 2");
        form.B_Grava->click();
    });
    detalhe->NovoRegistro(lista->Q_Maintable);
    ASSERT_TRUE(erros.isEmpty()) << erros.join('\n').toStdString();

    EXPECT_EQ(Valor("SELECT codigo_usuario || '|' || situacao || '|' || sequencial_local_entrega "
                    "|| '|' || redespacho || '|' || codigo_empresa || '|' || "
                    "CAST(data_abertura = trunc(sysdate()) AS text) "
                    "FROM orbeq_mat.processo_compra"),
              std::string(CompradorLista) + "|D|1|0|1|true");
    const std::string cotacao = Valor("SELECT c.id_cotacao_compra FROM orbeq_mat.cotacao_compra c "
                                      "JOIN orbeq_mat.processo_compra p USING (ano_processo, "
                                      "numero_processo)");
    lista->B_Localiza->click();
    ASSERT_EQ(NumerosListados(), std::vector<int>{5001});
    EXPECT_EQ(ValorNaLista(5001, "ID_COTACAO_COMPRA").toStdString(), cotacao);
    EXPECT_EQ(ValorNaLista(5001, "NOME_USUARIO"), CompradorLista);
    EXPECT_EQ(ValorNaLista(5001, "SITUACAO_COMPRA"), "Pendente");
    EXPECT_EQ(ValorNaLista(5001, "DESCRICAO_LOCAL"), "ALMOXARIFADO CENTRAL");
    EXPECT_EQ(ValorNaLista(5001, "QTDE_GRID"), "0/0");
}

// A process created at 23:59 on 31 December takes that year and that day.
TEST_F(ListaCotacaoCompra, ProcessCreatedAtYearEndTakesThatYear)
{
    SuiteDatabase::Get().Admin().Exec(
        "CREATE SCHEMA IF NOT EXISTS relogio_lista;"
        "GRANT USAGE ON SCHEMA relogio_lista TO orbeq_user;"
        "CREATE OR REPLACE FUNCTION relogio_lista.sysdate() RETURNS oracle.date "
        "LANGUAGE sql AS $$ SELECT CAST('2025-12-31 23:59:00' AS oracle.date) $$;");
    sessao->Conexao().Exec("SET search_path = relogio_lista, oracle, pg_catalog, public");
    AbreLista();
    lista->Q_Maintable->Insert();
    const auto campo = [this](const char *nome) {
        return lista->Q_Maintable->FieldByName(nome)->AsString();
    };
    EXPECT_EQ(campo("ANO_PROCESSO"), "2025");
    EXPECT_EQ(campo("NUMERO_PROCESSO"), "5001");
    EXPECT_EQ(campo("PROCESSO_COMPRA"), "2025/5001");
    EXPECT_EQ(lista->Q_Maintable->FieldByName("DATA_ABERTURA")->AsDateTime(),
              vex::platform::DateTime::EncodeDate(2025, 12, 31));
    EXPECT_EQ(campo("MES_ABERTURA"), "12");
    EXPECT_EQ(campo("ANO_ABERTURA"), "2025");
    EXPECT_EQ(campo("SITUACAO"), "D");
    EXPECT_EQ(campo("CODIGO_EMPRESA"), "1");
    EXPECT_EQ(campo("NOME_USUARIO"), CompradorLista);
    EXPECT_EQ(campo("SITUACAO_COMPRA"), "Pendente");
    lista->Q_Maintable->Cancel();
}

// When the quotation record cannot be written, the process row is not kept either: a process
// without it would never be listed.
TEST_F(ListaCotacaoCompra, FailedQuotationRecordKeepsNoProcess)
{
    Connection &admin = SuiteDatabase::Get().Admin();
    admin.Exec("CREATE OR REPLACE FUNCTION public.recusa_cotacao() RETURNS trigger "
               "LANGUAGE plpgsql AS $$ BEGIN RAISE EXCEPTION 'cotação recusada'; END $$;"
               "CREATE TRIGGER recusa_cotacao BEFORE INSERT ON orbeq_mat.cotacao_compra "
               "FOR EACH ROW EXECUTE FUNCTION public.recusa_cotacao();");
    const auto remove = qScopeGuard(
        [&admin] { admin.Exec("DROP TRIGGER recusa_cotacao ON orbeq_mat.cotacao_compra"); });
    AbreLista();
    TF_DetailGrid2 *detalhe = Detalhe();
    dialogs->ExpectModal<TF_DetailGrid2>([](TF_DetailGrid2 &form) {
        form.MainTable->FieldByName("DESCRICAO")->SetAsString("ROLAMENTOS");
        EXPECT_THROW(form.Grava(), vex::platform::DatabaseError);
        form.Cancela();
        form.SetModalResult(vex::platform::mrCancel);
    });
    detalhe->NovoRegistro(lista->Q_Maintable);
    EXPECT_EQ(Contagem("SELECT count(*) FROM orbeq_mat.processo_compra"), 0);
    EXPECT_EQ(Contagem("SELECT count(*) FROM orbeq_mat.cotacao_compra"), 0);
}

// A new process saved by a detail form is part of the save's transaction: when the save's own
// work fails after the process was numbered, nothing of it is kept, neither the process, its
// quotation record nor what the save wrote before failing.
TEST_F(ListaCotacaoCompra, FailedSaveOfANewProcessKeepsNothing)
{
    sessao->Conexao().Exec("CREATE TEMP TABLE gravado_na_transacao (marca text)");
    AbreLista();
    TF_DetailGrid2 *detalhe = Detalhe();
    detalhe->OnCommit = [this](int) {
        lista->Q_Maintable->GetDatabase()->Exec(
            "INSERT INTO gravado_na_transacao VALUES ('antes da falha')");
        throw vex::platform::Exception("falha depois de gravar");
    };
    dialogs->ExpectModal<TF_DetailGrid2>([](TF_DetailGrid2 &form) {
        form.MainTable->FieldByName("DESCRICAO")->SetAsString("ARRUELAS");
        EXPECT_THROW(form.Grava(), vex::platform::Exception);
        EXPECT_FALSE(form.MainTable->GetDatabase()->InTransaction());
        form.Cancela();
        form.SetModalResult(vex::platform::mrCancel);
    });
    detalhe->NovoRegistro(lista->Q_Maintable);
    EXPECT_EQ(Contagem("SELECT count(*) FROM orbeq_mat.processo_compra"), 0);
    EXPECT_EQ(Contagem("SELECT count(*) FROM orbeq_mat.cotacao_compra"), 0);
    EXPECT_EQ(sessao->Conexao().Value("SELECT count(*) FROM gravado_na_transacao"), "0");
}

// Deleting a process takes its quotation, participants with their material rows and payment
// options, and date history with it, and frees its requests; another process is untouched.
TEST_F(ListaCotacaoCompra, DeleteRemovesTheProcessAndFreesItsRequests)
{
    ProcessoTeste alvo = Processo(301);
    alvo.participantes = 2;
    alvo.alteracoesDatas = 2;
    InsereComCotacao(alvo);
    ProcessoTeste outro = Processo(302);
    outro.participantes = 1;
    InsereComCotacao(outro);
    AbreLista();
    VaiPara(301);

    ExcluiLinhaAtual();

    EXPECT_EQ(RestosDoProcesso(301), (std::vector<int>{0, 0, 0, 0, 0, 0, 0}));
    EXPECT_EQ(Contagem("SELECT count(*) FROM orbeq_mat.solicitacao_compra "
                       "WHERE numero_solicitacao IN (3011, 3012) AND ano_processo IS NULL"),
              2);
    EXPECT_EQ(RestosDoProcesso(302), (std::vector<int>{1, 1, 1, 2, 1, 0, 2}));
    EXPECT_EQ(NumerosListados(), std::vector<int>{302});
    EXPECT_FALSE(lista->Q_Maintable->UpdatesPending());
}

// A process that already has purchase orders is refused with a message and nothing is deleted.
TEST_F(ListaCotacaoCompra, DeleteRefusesAProcessWithOrders)
{
    ProcessoTeste comOrdem = Processo(303);
    comOrdem.situacao = "'E'";
    comOrdem.participantes = 2;
    comOrdem.ordens = {OrdemTeste{"NULL", 0, "NULL", false, false, {ItemOrdem{"5", "0"}}}};
    InsereComCotacao(comOrdem);
    AbreLista();
    MarcaSomente({"ckbLiberadoAprovacao"});
    VaiPara(303);

    EXPECT_THROW(
        ExcluiLinhaAtual("Processo de Compra possui Ordem(ns) de Compra e não pode ser excluído!"),
        vex::platform::EAbort);

    EXPECT_EQ(RestosDoProcesso(303), (std::vector<int>{1, 1, 2, 4, 2, 0, 2}));
    EXPECT_EQ(NumerosListados(), std::vector<int>{303});
    EXPECT_FALSE(lista->Q_Maintable->UpdatesPending());
}

// The quotation data and the process row go in one transaction: when the process row cannot be
// deleted, the quotation data is still there.
TEST_F(ListaCotacaoCompra, DeleteIsOneTransaction)
{
    ProcessoTeste alvo = Processo(304);
    alvo.participantes = 2;
    alvo.alteracoesDatas = 1;
    InsereComCotacao(alvo);
    AbreLista();
    VaiPara(304);
    // Another user removed the process row meanwhile: the list's delete finds no row.
    SuiteDatabase::Get().Admin().Exec(
        "DELETE FROM orbeq_mat.processo_compra WHERE numero_processo = 304");

    EXPECT_THROW(ExcluiLinhaAtual(), vex::platform::UpdateError);

    EXPECT_EQ(RestosDoProcesso(304), (std::vector<int>{0, 1, 2, 4, 2, 1, 2}));
    EXPECT_EQ(NumerosListados(), std::vector<int>{304});
}

// The "Cotações" column shows closed/total participants, its text red with none closed (0/0
// included), green with all closed and yellow in between; other columns keep the grid's look.
TEST_F(ListaCotacaoCompra, ParticipantCountIsColoured)
{
    const struct {
        const char *rotulo;
        int numero, participantes, encerrados;
        const char *texto, *cor;
        QColor tinta;
    } casos[] = {
        {"no participant", 401, 0, 0, "0/0", "vermelho", QColor(Qt::red)},
        {"none closed", 402, 2, 0, "0/2", "vermelho", QColor(Qt::red)},
        {"all closed", 403, 3, 3, "3/3", "verde", QColor(0, 128, 0)},
        {"some closed", 404, 3, 1, "1/3", "amarelo", QColor(Qt::yellow)},
    };
    for (const auto &caso : casos) {
        ProcessoTeste p = Processo(caso.numero);
        p.participantes = caso.participantes;
        p.encerrados = caso.encerrados;
        InsereProcesso(p);
    }
    AbreLista();
    vex::platform::DBGrid *grade = lista->DTVMaintable;
    const int cotacoes = grade->ColumnIndex("QTDE_GRID");
    const int descricao = grade->ColumnIndex("DESCRICAO");
    ASSERT_GE(cotacoes, 0);
    EXPECT_EQ(grade->Column(cotacoes).Caption(), "Cotações");
    for (const auto &caso : casos) {
        SCOPED_TRACE(caso.rotulo);
        const int linha = lista->Q_Maintable->FindRow("NUMERO_PROCESSO", {Variant(caso.numero)});
        ASSERT_GE(linha, 0);
        EXPECT_EQ(grade->Model()->CellText(linha, cotacoes), caso.texto);
        EXPECT_EQ(ValorNaLista(caso.numero, "SITUACAO_COR_GRID"), caso.cor);
        const QModelIndex celula = grade->Model()->index(linha, cotacoes);
        EXPECT_EQ(grade->Model()->data(celula, Qt::ForegroundRole).value<QColor>(), caso.tinta);
        EXPECT_FALSE(grade->Model()
                         ->data(grade->Model()->index(linha, descricao), Qt::ForegroundRole)
                         .isValid());
    }
}

// Enviar O.C. is off on "Pendente", "Liberado Aprovação" and "Reprovado" rows and on for every
// other status, "Baixadas" included; the history follows the row's changed dates. With no row,
// both are off, menu items included.
TEST_F(ListaCotacaoCompra, SendAndHistoryButtonsFollowTheRow)
{
    const OrdemTeste indefinida{"NULL", 0, "NULL", false, false, {ItemOrdem{"10", "0"}}};
    const OrdemTeste recusada{"'N'", 0, "NULL", false, false, {ItemOrdem{"10", "0"}}};
    const OrdemTeste aprovada{"'S'", 0, "NULL", false, false, {ItemOrdem{"10", "0"}}};
    const OrdemTeste baixada{"'S'", 1, "NULL", true, true, {ItemOrdem{"10", "0"}}};
    const struct {
        const char *rotulo;
        int numero;
        const char *situacao;
        std::vector<OrdemTeste> ordens;
        int alteracoes;
        bool envia, historico;
    } casos[] = {
        {"Pendente", 501, "'D'", {}, 0, false, false},
        {"Liberado Aprovação", 502, "'E'", {indefinida}, 2, false, true},
        {"Reprovado", 503, "'E'", {recusada}, 0, false, false},
        {"Aprovado", 504, "'E'", {aprovada}, 1, true, true},
        {"Baixadas", 505, "'E'", {baixada}, 0, true, false},
    };
    for (const auto &caso : casos) {
        ProcessoTeste p = Processo(caso.numero);
        p.situacao = caso.situacao;
        p.ordens = caso.ordens;
        p.alteracoesDatas = caso.alteracoes;
        InsereProcesso(p);
    }
    AbreLista();
    MarcaSomente({"ckbPendente", "ckbLiberadoAprovacao", "ckbAprovado", "ckbReprovado",
                  "ckbAguardandoRecebimento", "ckbRecebidas", "ckbBaixadas"});
    for (const auto &caso : casos) {
        SCOPED_TRACE(caso.rotulo);
        VaiPara(caso.numero);
        EXPECT_EQ(lista->Q_Maintable->FieldByName("SITUACAO_COMPRA")->AsString(), caso.rotulo);
        EXPECT_EQ(lista->b_EnviarOrdemCompra->isEnabled(), caso.envia);
        EXPECT_EQ(lista->EnviarOC1->isEnabled(), caso.envia);
        EXPECT_EQ(lista->b_HistoricoProrrogacao->isEnabled(), caso.historico);
        EXPECT_EQ(lista->HistoricoProrrogacao1->isEnabled(), caso.historico);
    }
    EXPECT_EQ(lista->b_HistoricoProrrogacao->toolTip(),
              "Histórico de Prorrogação do processo selecionado");

    MarcaSomente({});
    EXPECT_FALSE(lista->b_EnviarOrdemCompra->isEnabled());
    EXPECT_FALSE(lista->EnviarOC1->isEnabled());
    EXPECT_FALSE(lista->b_HistoricoProrrogacao->isEnabled());
    EXPECT_FALSE(lista->HistoricoProrrogacao1->isEnabled());
    // The menu item of a disabled button does nothing: no dialog is expected.
    lista->EnviarOC1->trigger();
    lista->HistoricoProrrogacao1->trigger();
}

// Localiza goes back to the row it was on; when that process is gone it stays on the first row.
TEST_F(ListaCotacaoCompra, LocalizaKeepsTheCurrentRow)
{
    for (int numero : {601, 602, 603})
        InsereProcesso(Processo(numero));
    AbreLista();
    VaiPara(602);
    lista->Localiza1->trigger();
    EXPECT_EQ(lista->Q_Maintable->FieldByName("NUMERO_PROCESSO")->AsInteger(), 602);

    SuiteDatabase::Get().Admin().Exec(
        "DELETE FROM orbeq_mat.processo_compra WHERE numero_processo = 602");
    lista->B_Localiza->click();
    EXPECT_EQ(lista->Q_Maintable->RecNo(), 1);
    EXPECT_EQ(Ordenados(NumerosListados()), (std::vector<int>{601, 603}));
    EXPECT_TRUE(erros.isEmpty()) << erros.join('\n').toStdString();
}

// After a filter with a criterion of the user's, Localiza reads the list again read-only, as the
// filter did.
TEST_F(ListaCotacaoCompra, LocalizaReadsAFilteredListReadOnly)
{
    for (int numero : {611, 612})
        InsereProcesso(Processo(numero));
    AbreLista();
    dialogs->ExpectModal<TF_FiltroGlobal>([](TF_FiltroGlobal &f) {
        f.MemoWhere->setPlainText("\"numero_processo\" = 612");
        f.B_OK->click();
    });
    lista->B_Filtro->click();
    ASSERT_EQ(NumerosListados(), std::vector<int>{612});

    QString somenteLeitura;
    const auto depois = lista->Q_Maintable->AfterOpen;
    lista->Q_Maintable->AfterOpen = [&](vex::platform::Dataset &d) {
        somenteLeitura = lista->Q_Maintable->GetDatabase()
                             ->Value("SELECT current_setting('transaction_read_only')")
                             .AsString();
        depois(d);
    };
    lista->B_Localiza->click();
    EXPECT_EQ(somenteLeitura, "on");
    EXPECT_EQ(NumerosListados(), std::vector<int>{612});
    EXPECT_TRUE(erros.isEmpty()) << erros.join('\n').toStdString();
}

// The history button shows the quotation's changed dates, newest first, with the values read as
// numbers.
TEST_F(ListaCotacaoCompra, HistoryShowsTheChangedDatesNewestFirst)
{
    ProcessoTeste p = Processo(701);
    p.alteracoesDatas = 2;
    InsereProcesso(p);
    SuiteDatabase::Get().Admin().Exec(
        "INSERT INTO orbeq_mat.hist_alt_cotacao_compra (id_cotacao_compra, data_alteracao, "
        "usuario, nome_campo, valor_anterior, valor_atual) VALUES "
        "(701, trunc(sysdate()) - 20, 'COMPRADOR', 'PRAZO_ENTREGA', ' ', '5')");
    AbreLista();
    VaiPara(701);
    int linhas = -1;
    QStringList valores;
    QString titulo;
    dialogs->ExpectModal<TF_CotacaoCompraHistorico>([&](TF_CotacaoCompraHistorico &form) {
        titulo = form.windowTitle();
        vex::platform::Query *q = form.Q_Historico;
        linhas = q->RecordCount();
        for (q->First(); !q->Eof(); q->Next())
            valores << q->FieldByName("VALOR_ANTERIOR")->AsString() + "->" +
                           q->FieldByName("VALOR_ATUAL")->AsString();
        form.B_Sair->click();
    });
    lista->b_HistoricoProrrogacao->click();
    EXPECT_EQ(titulo, "Histórico de Alterações Efetuadas");
    EXPECT_EQ(linhas, 3);
    EXPECT_EQ(valores, (QStringList{"10->15", "5->10", "0->5"}));
    EXPECT_TRUE(erros.isEmpty()) << erros.join('\n').toStdString();
}

// In Spanish the translated captions change and the others stay Portuguese; back in Portuguese
// every text returns.
TEST_F(ListaCotacaoCompra, SpanishTextsFollowTheLanguage)
{
    vex::platform::Application::Instance().Language().SetActiveLanguage(
        vex::platform::LangDispatcher::Spanish);
    AbreLista();
    const auto titulo = [this](const char *campo) {
        return lista->DTVMaintable->Column(lista->DTVMaintable->ColumnIndex(campo)).Caption();
    };
    EXPECT_EQ(lista->windowTitle(), "Compra de Suministros");
    EXPECT_EQ(lista->B_Novo->text(), "&Nuevo");
    EXPECT_EQ(lista->B_Altera->text(), "&Edita");
    EXPECT_EQ(lista->B_Exclui->text(), "&Borra");
    EXPECT_EQ(lista->B_Sair->text(), "&Salir");
    EXPECT_EQ(lista->B_Localiza->text(), "En&contra");
    EXPECT_EQ(lista->Localiza1->text(), "En&contra");
    EXPECT_EQ(lista->Label1->text(), "Empresa");
    EXPECT_EQ(lista->Label2->text(), "Período");
    EXPECT_EQ(titulo("ANO_ABERTURA"), "Año");
    EXPECT_EQ(titulo("MES_ABERTURA"), "Mes");
    EXPECT_EQ(titulo("PROCESSO_COMPRA"), "Proceso");
    EXPECT_EQ(titulo("DESCRICAO"), "Descripción");
    EXPECT_EQ(titulo("DATA_ABERTURA"), "Apertura");
    EXPECT_EQ(titulo("NOME_USUARIO"), "Usuario");
    EXPECT_EQ(titulo("SITUACAO_COMPRA"), "Situación");
    EXPECT_EQ(titulo("DESCRICAO_LOCAL"), "Descripción");
    EXPECT_EQ(titulo("ORDEM_COMPRA"), "Órden(es) de Compra");
    EXPECT_EQ(titulo("QTDE_GRID"), "Cotações");
    EXPECT_EQ(lista->b_EnviarOrdemCompra->text(), "En&viar O.C.");
    EXPECT_EQ(lista->ckbRecebidas->text(), "Recebidas");

    vex::platform::Application::Instance().Language().SetActiveLanguage(
        vex::platform::LangDispatcher::Portuguese);
    EXPECT_EQ(lista->windowTitle(), "Compra de Suprimentos");
    EXPECT_EQ(lista->B_Localiza->text(), "&Localiza");
    EXPECT_EQ(titulo("ORDEM_COMPRA"), "Orden(s) Compra");
}

// The status column's footer counts the processes listed, with a thousands separator.
TEST_F(ListaCotacaoCompra, FooterCountsTheProcesses)
{
    for (int numero : {901, 902, 903})
        InsereProcesso(Processo(numero));
    AbreLista();
    const int coluna = lista->DTVMaintable->ColumnIndex("SITUACAO_COMPRA");
    EXPECT_EQ(lista->DTVMaintable->FooterText(coluna), "Total: 3");
    MarcaSomente({});
    EXPECT_EQ(lista->DTVMaintable->FooterText(coluna), "Total: 0");
}

// Opening the list reads its rows once: the status query is heavy.
TEST_F(ListaCotacaoCompra, OpeningReadsTheRowsOnce)
{
    InsereProcesso(Processo(911));
    lista = vex::platform::CreateForm<TF_CotacaoCompra>();
    int aberturas = 0;
    const auto depois = lista->Q_Maintable->AfterOpen;
    lista->Q_Maintable->AfterOpen = [&](vex::platform::Dataset &d) {
        ++aberturas;
        if (depois)
            depois(d);
    };
    lista->Show();
    EXPECT_EQ(aberturas, 1);
    EXPECT_EQ(NumerosListados(), std::vector<int>{911});
    lista->B_Localiza->click();
    EXPECT_EQ(aberturas, 2);
}

// On a 1366 x 768 laptop screen every status box is reachable without resizing the window.
TEST_F(ListaCotacaoCompra, FitsALaptopScreen)
{
    AbreLista();
    EXPECT_LE(lista->minimumSizeHint().width(), 1366);
    EXPECT_LE(lista->width(), 1366);
    EXPECT_LE(lista->height(), 768);
    const QRect janela = lista->rect();
    for (QCheckBox *caixa : lista->GroupBox1->findChildren<QCheckBox *>()) {
        SCOPED_TRACE(caixa->objectName().toStdString());
        EXPECT_TRUE(caixa->isVisible());
        const QRect area(caixa->mapTo(lista, QPoint(0, 0)), caixa->size());
        EXPECT_TRUE(janela.contains(area)) << area.x() << "," << area.y() << " " << area.width();
        EXPECT_GE(caixa->width(), caixa->sizeHint().width());
    }
}

// Novo and Altera (also by a double click on the grid) open the detail form, Exclui asks, and
// Enviar O.C. opens the sending form on the process; the base's print items are not offered.
TEST_F(ListaCotacaoCompra, ScreensStillToComeSaySo)
{
    ProcessoTeste p = Processo(801);
    p.situacao = "'E'";
    p.ordens = {OrdemTeste{"'S'", 0, "NULL", false, false, {ItemOrdem{"1", "0"}}}};
    InsereProcesso(p);
    AbreLista();
    MarcaSomente({"ckbAprovado"});
    // Novo and Altera open the process detail form, Exclui asks before deleting.
    dialogs->ExpectModal<TF_CotacaoCompraDetalhe>([](TF_CotacaoCompraDetalhe &form) {
        EXPECT_EQ(form.MainTable->State(), vex::platform::dsInsert);
        form.Cancela();
        form.B_Sair->click();
    });
    dialogs->ExpectModal<TF_CotacaoCompraDetalhe>([](TF_CotacaoCompraDetalhe &form) {
        EXPECT_EQ(form.MainTable->State(), vex::platform::dsEdit);
        form.B_Sair->click();
    });
    dialogs->Expect(Message::Confirmation, "Deseja excluir registro?").Answer(vex::platform::mrNo);
    dialogs->ExpectModal<TF_CotacaoCompraEnviarOrdemCompra>([](TF_CotacaoCompraEnviarOrdemCompra &form) {
        EXPECT_TRUE(form.Q_Fornecedor->Active());
        EXPECT_TRUE(form.DBSolicitacao->Connected());
        form.B_Sair->click();
    });
    lista->B_Novo->click();
    emit lista->DTVMaintable->View()->doubleClicked(lista->DTVMaintable->Model()->index(0, 0));
    lista->B_Exclui->click();
    lista->b_EnviarOrdemCompra->click();
    EXPECT_FALSE(lista->B_Print->isVisibleTo(lista));
    EXPECT_FALSE(lista->Imprime1->isVisible());
    EXPECT_FALSE(lista->Permisses1->isVisible());
    EXPECT_TRUE(erros.isEmpty()) << erros.join('\n').toStdString();
}

// A period that ends before it starts is refused by Localiza (and by a status box, which runs
// it): the list stays as it was. The period's dates are typed whole, as the user types them.
TEST_F(ListaCotacaoCompra, PeriodEndingBeforeItStartsIsRefused)
{
    InsereProcesso(Processo(221, 0));
    InsereProcesso(Processo(222, 5));
    AbreLista();
    ASSERT_EQ(Ordenados(NumerosListados()), (std::vector<int>{221, 222}));
    const QDate hoje = HojeNoServidor();

    auto *fim = qobject_cast<vex::platform::DateEdit *>(lista->cxDateEdit2);
    ASSERT_NE(fim, nullptr);
    fim->setFocus();
    fim->findChild<QLineEdit *>()->selectAll();
    QTest::keyClicks(fim, hoje.addDays(-60).toString("ddMMyyyy"));
    EXPECT_EQ(fim->date(), hoje.addDays(-60));

    const QString aviso = QStringLiteral("A data final é anterior à data inicial.");
    dialogs->Expect(Message::Warning, aviso);
    lista->B_Localiza->click();
    EXPECT_EQ(Ordenados(NumerosListados()), (std::vector<int>{221, 222}));
    dialogs->Expect(Message::Warning, aviso);
    lista->ckbAprovado->click();
    EXPECT_EQ(Ordenados(NumerosListados()), (std::vector<int>{221, 222}));
    dialogs->Verify();

    // The same day at both ends is a period; a period that ends later lists again.
    lista->cxDateEdit1->setDate(hoje);
    lista->cxDateEdit2->setDate(hoje);
    lista->B_Localiza->click();
    EXPECT_EQ(NumerosListados(), std::vector<int>{221});
    lista->cxDateEdit1->setDate(hoje.addDays(-10));
    lista->B_Localiza->click();
    EXPECT_EQ(Ordenados(NumerosListados()), (std::vector<int>{221, 222}));
    EXPECT_TRUE(erros.isEmpty()) << erros.join('\n').toStdString();
}

// The screen's own messages are in Spanish in Spanish mode, like its captions.
TEST_F(ListaCotacaoCompra, OwnMessagesFollowTheLanguage)
{
    ProcessoTeste p = Processo(231);
    p.situacao = "'E'";
    p.ordens = {OrdemTeste{"'S'", 0, "NULL", false, false, {ItemOrdem{"1", "0"}}}};
    InsereProcesso(p);
    vex::platform::Application::Instance().Language().SetActiveLanguage(
        vex::platform::LangDispatcher::Spanish);
    AbreLista();
    MarcaSomente({"ckbAprovado"});
    dialogs->Expect(Message::Warning, "La fecha final es anterior a la fecha inicial.");
    lista->cxDateEdit1->setDate(lista->cxDateEdit2->date().addDays(1));
    lista->B_Localiza->click();
    dialogs->Verify();
    EXPECT_TRUE(erros.isEmpty()) << erros.join('\n').toStdString();
}

} // namespace
