// The parameters editor through its own window: what it shows when it opens on a new row, on a
// stored row and again after Novo; the company of a new row; the save's checks and its one
// transaction of the ranges and the row; the hour edits; the switches acting on the row.
#include "parameters/campo_pesquisa.h"
#include "parameters/tf_parametros_materiais_detalhe.h"
#include "platform/db/errors.h"
#include "platform/db/field.h"
#include "platform/db/query.h"
#include "platform/ui/db_check_box.h"
#include "platform/ui/db_combo_box.h"
#include "platform/ui/db_edit.h"
#include "platform/ui/db_grouped_grid.h"
#include "platform/ui/db_lookup_combo_box.h"
#include "platform/ui/db_radio_group.h"
#include "platform/ui/db_spin_edit.h"
#include "tests/parameters/editor_real_fixture.h"

#include <QApplication>
#include <QGroupBox>
#include <QLabel>
#include <QMouseEvent>
#include <QRadioButton>
#include <QScopeGuard>
#include <QTabWidget>
#include <QTest>
#include <QToolButton>

using namespace vex::test;
using vex::platform::Message;
using vex::platform::Variant;
namespace ui = vex::platform;

namespace {

const QString AutoTextoObrigatorio =
    QStringLiteral("Ao marcar a opção de envio de notificação, o auto texto se torna obrigatório!");

// A new row: the picker empty, enabled and first; the first tabs active.
TEST_F(EditorParametrosReal, NewRowOpensOnAnEmptyPicker)
{
    Editor();
    Novo([this](TF_Parametros_Materiais_Detalhe &e) {
        EXPECT_TRUE(e.cmbEmpresa->isEnabled());
        EXPECT_EQ(e.cmbEmpresa->currentIndex(), -1);
        EXPECT_EQ(e.FirstTabField, e.cmbEmpresa);
        EXPECT_EQ(e.PageControl1->currentWidget(), e.Aba("Geral"));
        EXPECT_TRUE(e.Aba("Compras/Geral")->isVisibleTo(e.Aba("Compras")));
        EXPECT_TRUE(e.Aba("Compras/Geral/Cotação")->isVisibleTo(e.Aba("Compras/Geral")));
        EXPECT_EQ(e.MainTable, lista->Q_Parametros);
        EXPECT_TRUE(e.Q_Empresa->Active());
        EXPECT_EQ(EmpresaDasLinhas(e), "-1");
        dialogs->Expect(Message::Confirmation, DadosAlterados).Answer(ui::mrNo);
        e.B_Sair->click();
    });
    EXPECT_EQ(Contagem("SELECT count(*) FROM orbeq_mat.parametro_materiais"), 0);
}

// Stored rows open with the picker locked and every option's fields in line with the row; one
// editor shows row A and then row B.
TEST_F(EditorParametrosReal, StoredRowsOpenInLineWithTheirSwitches)
{
    Armazena(1, "unica_solicitacao_compra_mat = 1, desconto_automatico_custo = 1, "
                "percentual_desconto_custo = 2.5, utiliza_notify_follow_up = 1, "
                "utiliza_processo_web = 1, monitorar_processa_compra = 1, reenviar_monitorar = 0, "
                "gerar_titulo_pagar_difal = 1, busca_tipo_imposto_difal = 'P', "
                "ressarcimento_automatico = 'G', id_especie_cobranca = 2, "
                "utiliza_normativa_brc = 1, brc_controle_qualidade = 1, "
                "gera_reserva_preventiva = 1, cancelar_requisicao_automatic = 0, "
                "codigo_barras_saida_material = 1, gerar_ocorrencia = 1");
    Armazena(2, "unica_solicitacao_compra_mat = 0, desconto_automatico_custo = 0, "
                "utiliza_notify_follow_up = 0, utiliza_processo_web = 0, "
                "monitorar_processa_compra = 0, gerar_titulo_pagar_difal = 0, "
                "busca_tipo_imposto_difal = 'N', ressarcimento_automatico = 'N', "
                "utiliza_normativa_brc = 0, brc_controle_qualidade = 0, "
                "gera_reserva_preventiva = 0, cancelar_requisicao_automatic = 1, "
                "dias_requisicao = 5, codigo_barras_saida_material = 0");
    Editor();
    const struct {
        int empresa;
        bool ligado;
    } casos[] = {{1, true}, {2, false}};
    for (const auto &c : casos) {
        SCOPED_TRACE(c.empresa);
        Altera(c.empresa, [&](TF_Parametros_Materiais_Detalhe &e) {
            EXPECT_FALSE(e.cmbEmpresa->isEnabled());
            EXPECT_EQ(e.FirstTabField, e.cmbPortaImpressaoEtiquetas);
            EXPECT_EQ(e.cmbEmpresa->KeyValue().AsInteger(), c.empresa);
            EXPECT_EQ(EmpresaDasLinhas(e), QString::number(c.empresa));
            EXPECT_EQ(e.rdgUnicaSolicitacao->isEnabled(), c.ligado);
            EXPECT_EQ(e.ControlesDaColuna("PERCENTUAL_DESCONTO_CUSTO")[0]->isEnabled(), c.ligado);
            EXPECT_EQ(e.edtAutoTextoFollowUP->isEnabled(), c.ligado);
            EXPECT_EQ(qobject_cast<QWidget *>(e.edtUrlProcessoWeb->parent())->isEnabled(),
                      c.ligado);
            EXPECT_EQ(e.DBEAutoTextoMonitorar->isEnabled(), c.ligado);
            EXPECT_FALSE(e.edtQtdHorasReenvioMonitorar->isEnabled());
            EXPECT_EQ(e.Edt_CodigoFornecedorDifal->isEnabled(), c.ligado);
            // 'P' hides the DIFAL cost object; 'N' shows it.
            EXPECT_EQ(e.Edt_CodigoObjetoCustoDifal->isHidden(), c.ligado);
            EXPECT_EQ(e.Edt_CodigoEmpresaLocal->isEnabled(), c.ligado);
            EXPECT_FALSE(e.Edt_CodigoBanco->isEnabled());
            EXPECT_EQ(e.edtAlmoxarifadoRecepcao->isEnabled(), c.ligado);
            EXPECT_EQ(e.edtSetorResponsavelBRC->isEnabled(), c.ligado);
            EXPECT_EQ(e.btnAlterarConfiguracoes->isEnabled(), c.ligado);
            EXPECT_EQ(e.edtAlmoxarifadoReserva->isReadOnly(), !c.ligado);
            EXPECT_EQ(e.DBEdit20->isEnabled(), !c.ligado);
            EXPECT_EQ(e.btnExcluiMaterialCodBarras->isEnabled(), c.ligado);
            // Opening changed nothing: closing asks nothing.
            e.B_Sair->click();
        });
    }
}

// The payment-term tolerance opens in the edit of its kind; the copy is the editor's, not a
// change of the user's, so closing at once asks nothing.
TEST_F(EditorParametrosReal, ToleranceOpensInTheEditOfItsKind)
{
    const struct {
        const char *alteracao;
        bool percentual;
        const char *perc;
        const char *dias;
    } casos[] = {
        {"tipo_tolerancia_prazo_pagto = 'P', valor_tolerancia_prazo_pagto = 5", true, "5", "0"},
        {"tipo_tolerancia_prazo_pagto = 'P', valor_tolerancia_prazo_pagto = 0", true, "0", "0"},
        {"tipo_tolerancia_prazo_pagto = 'P', valor_tolerancia_prazo_pagto = NULL", true, "0", "0"},
        {"tipo_tolerancia_prazo_pagto = NULL, valor_tolerancia_prazo_pagto = 4", false, "0", "4"},
        {"tipo_tolerancia_prazo_pagto = 'D', valor_tolerancia_prazo_pagto = 3", false, "0", "3"},
    };
    Armazena(1);
    for (const auto &c : casos) {
        SCOPED_TRACE(c.alteracao);
        SuiteDatabase::Get().Admin().Exec(std::string("UPDATE orbeq_mat.parametro_materiais SET ") +
                                          c.alteracao);
        Editor();
        Altera(1, [&](TF_Parametros_Materiais_Detalhe &e) {
            EXPECT_EQ(e.edtPercToleranciaPrazoPagto->isHidden(), !c.percentual);
            EXPECT_EQ(e.edtDiasToleranciaPrazoPagto->isHidden(), c.percentual);
            EXPECT_EQ(Campo("PERC_TOLERANCIA_PRAZO_PAGTO"), c.perc);
            EXPECT_EQ(Campo("DIAS_TOLERANCIA_PRAZO_PAGTO"), c.dias);
            e.B_Sair->click();
        });
    }
}

// Leaving a stored row asks whether to save only after the user changed something, typed text
// not yet left included; a value changed and put back is no change.
TEST_F(EditorParametrosReal, LeavingAStoredRowAsksOnlyAfterAChange)
{
    const struct {
        const char *nome;
        std::function<void(TF_Parametros_Materiais_Detalhe &)> passos;
        bool pergunta;
    } casos[] = {
        {"nothing touched", [](TF_Parametros_Materiais_Detalhe &) {}, false},
        {"a column changed",
         [this](TF_Parametros_Materiais_Detalhe &) { Define("DIAS_FUTUROS_ESTOQUE", Variant(45)); },
         true},
        {"changed and put back",
         [this](TF_Parametros_Materiais_Detalhe &) {
             Define("DIAS_FUTUROS_ESTOQUE", Variant(45));
             Define("DIAS_FUTUROS_ESTOQUE", Variant(30));
         },
         false},
        {"typed, the edit not left",
         [](TF_Parametros_Materiais_Detalhe &e) {
             e.activateWindow();
             QApplication::setActiveWindow(&e);
             e.edtDiasFuturosEstoque->setFocus();
             e.edtDiasFuturosEstoque->selectAll();
             QTest::keyClicks(e.edtDiasFuturosEstoque, "45");
         },
         true},
    };
    Armazena(1, "tipo_tolerancia_prazo_pagto = 'P', valor_tolerancia_prazo_pagto = 5");
    const std::string antes = Valor("SELECT CAST(p AS text) FROM orbeq_mat.parametro_materiais p");
    Editor();
    for (const auto &c : casos) {
        SCOPED_TRACE(c.nome);
        Altera(1, [&](TF_Parametros_Materiais_Detalhe &e) {
            c.passos(e);
            if (c.pergunta)
                dialogs->Expect(Message::Confirmation, DadosAlterados).Answer(ui::mrNo);
            e.B_Sair->click();
        });
        EXPECT_EQ(lista->Q_Parametros->State(), ui::dsBrowse);
        EXPECT_FALSE(lista->Q_Parametros->UpdatesPending());
        EXPECT_EQ(Valor("SELECT CAST(p AS text) FROM orbeq_mat.parametro_materiais p"), antes);
    }
}

// An advance account's number is kept by several companies: the cost object a stored row opens
// with follows the row's own account, not another company's under the same number.
TEST_F(EditorParametrosReal, AdvanceCostObjectFollowsTheRowsOwnAccount)
{
    SuiteDatabase::Get().Admin().Exec(R"(
INSERT INTO orbeq_ger.empenho (codigo_empenho, descricao, ativo) VALUES
    (9150101, 'ADIANTAMENTO A FORNECEDORES', 1) ON CONFLICT DO NOTHING;
INSERT INTO orbeq_ger.objeto_custo (codigo_objeto_custo, descricao) VALUES
    (941, 'MATRIZ'), (942, 'FILIAL') ON CONFLICT DO NOTHING;
INSERT INTO orbeq_fis.conta_contabil (codigo_conta_contabil, conta, descricao, codigo_empresa,
    possui_centro_custo, ativa, visivel_financeiro) VALUES
    (9551, 9150101, 'ADIANTAMENTO MATRIZ', 1, 1, 1, 1),
    (9552, 9150101, 'ADIANTAMENTO FILIAL', 2, 1, 1, 1) ON CONFLICT DO NOTHING;
INSERT INTO orbeq_fis.conta_contabil_objeto_custo (codigo_conta_contabil, codigo_objeto_custo)
    VALUES (9551, 941), (9552, 942) ON CONFLICT DO NOTHING;
)");
    Armazena(2, "conta_contabil_adto_oc = 9552, objeto_custo_adto_oc = 942");
    Editor();
    Altera(2, [this](TF_Parametros_Materiais_Detalhe &e) {
        EXPECT_EQ(Campo("CONTA_ADTO_OC"), "9150101");
        EXPECT_EQ(Campo("OBJETO_CUSTO_ADTO_OC"), "942");
        EXPECT_EQ(Campo("DESC_OBJTO_CUSTO_ADTO_OC"), "FILIAL");
        // The one linked object is locked in.
        EXPECT_FALSE(e.BotaoDaColuna("OBJETO_CUSTO_ADTO_OC")->isEnabled());
        e.B_Sair->click();
    });
    EXPECT_EQ(Armazenado(2, "objeto_custo_adto_oc"), "942");
}

// Novo inside the editor saves the row and shows the new one: the picker open and empty again.
TEST_F(EditorParametrosReal, NovoInsideTheEditorShowsTheNewRow)
{
    Armazena(1);
    Editor();
    Altera(1, [this](TF_Parametros_Materiais_Detalhe &e) {
        Define("DIAS_FUTUROS_ESTOQUE", Variant(60));
        e.B_Novo->click();
        EXPECT_TRUE(erros.isEmpty()) << erros.join(u'\n').toStdString();
        EXPECT_EQ(lista->Q_Parametros->State(), ui::dsInsert);
        EXPECT_TRUE(e.cmbEmpresa->isEnabled());
        EXPECT_EQ(e.cmbEmpresa->currentIndex(), -1);
        EXPECT_EQ(e.FirstTabField, e.cmbEmpresa);
        dialogs->Expect(Message::Confirmation, DadosAlterados).Answer(ui::mrNo);
        e.B_Sair->click();
    });
    EXPECT_EQ(Armazenado(1, "dias_futuros_estoque"), "60");
}

// A company that has a row is refused and the picker emptied; a free one is set and the product
// lines follow it.
TEST_F(EditorParametrosReal, CompanyOfANewRow)
{
    Armazena(1);
    Editor();
    Novo([this](TF_Parametros_Materiais_Detalhe &e) {
        dialogs->Expect(Message::Error,
                        "Já existe cadastro de Parâmetros Materiais para esta empresa !");
        EscolheEmpresa(e, "( 01) METALURGICA TESTE LTDA");
        dialogs->Verify();
        EXPECT_EQ(Campo("CODIGO_EMPRESA"), "");
        EXPECT_EQ(e.cmbEmpresa->currentIndex(), -1);
        EXPECT_EQ(EmpresaDasLinhas(e), "-1");

        EscolheEmpresa(e, "( 02) ALIMENTOS TESTE S.A.");
        EXPECT_EQ(Campo("CODIGO_EMPRESA"), "2");
        EXPECT_EQ(EmpresaDasLinhas(e), "2");
        EXPECT_TRUE(e.btnIncluiMaterialCodBarras->isEnabled() ||
                    !e.cbUtilizaSaidaMateriaisLeituraCodBarras->isChecked());
        dialogs->Expect(Message::Confirmation, DadosAlterados).Answer(ui::mrNo);
        e.B_Sair->click();
    });
    EXPECT_EQ(Contagem("SELECT count(*) FROM orbeq_mat.parametro_materiais"), 1);
}

// A ticked rejection notice without its auto text refuses the save before anything is written,
// the ranges included.
TEST_F(EditorParametrosReal, RejectionNoticesNeedTheirAutoText)
{
    const char *const caixas[] = {"NOTIF_SOLICITACAO_REPROVADA", "NOTIF_COMPRA_REPROVADA"};
    for (const char *caixa : caixas) {
        SCOPED_TRACE(caixa);
        TF_Parametros_Materiais_Detalhe &e = Editor();
        NovaLinhaValida(1);
        e.FormShow();
        Define(caixa, Variant(1));
        e.Q_CONFIG_ORBEQ->Edit();
        e.Q_CONFIG_ORBEQ->FieldByName("FAIXA_NUMERICA_SUPRIMENTO_INI")->SetValue(Variant(7));
        dialogs->Expect(Message::Warning, AutoTextoObrigatorio);
        EXPECT_FALSE(Grava(e));
        dialogs->Verify();
        EXPECT_EQ(Config("faixa_numerica_suprimento_ini"), "");
        EXPECT_EQ(Contagem("SELECT count(*) FROM orbeq_mat.parametro_materiais"), 0);
        EXPECT_EQ(lista->Q_Parametros->State(), ui::dsInsert);
        e.Q_CONFIG_ORBEQ->Cancel();
        lista->Q_Parametros->Cancel();
    }
    // With the auto text the same save goes through.
    TF_Parametros_Materiais_Detalhe &e = Editor();
    NovaLinhaValida(1);
    e.FormShow();
    Define("NOTIF_SOLICITACAO_REPROVADA", Variant(1));
    Define("ID_AUTO_TEXTO_SOL_REPROVADA", Variant(1));
    EXPECT_TRUE(Grava(e)) << erros.join(u'\n').toStdString();
    EXPECT_EQ(Armazenado(1, "id_auto_texto_sol_reprovada"), "1");
}

// The ranges and the row are one save: a refusal of the rule book or a failed write of the row
// leaves the ranges as stored, both kept on screen as typed, and the next save stores both.
TEST_F(EditorParametrosReal, RangesAndRowAreOneSave)
{
    Connection &admin = SuiteDatabase::Get().Admin();
    const struct {
        const char *nome;
        bool novo;  // the row is new (else stored, opened with Altera)
        bool regra; // the rule book refuses (else the write of the row fails)
    } casos[] = {{"new row, rule book", true, true},
                 {"new row, failed write", true, false},
                 {"stored row, rule book", false, true},
                 {"stored row, failed write", false, false}};
    for (const auto &c : casos) {
        SCOPED_TRACE(c.nome);
        admin.Exec("TRUNCATE orbeq_mat.parametro_materiais; "
                   "UPDATE orbeq.config_orbeq SET faixa_numerica_suprimento_ini = NULL");
        if (!c.novo)
            Armazena(1);
        TF_Parametros_Materiais_Detalhe &e = Editor();
        if (c.novo)
            NovaLinhaValida(1);
        else {
            ASSERT_TRUE(lista->Q_Parametros->Locate("CODIGO_EMPRESA", Variant(1)));
            lista->Q_Parametros->Edit();
        }
        e.FormShow();
        e.Q_CONFIG_ORBEQ->Edit();
        e.Q_CONFIG_ORBEQ->FieldByName("FAIXA_NUMERICA_SUPRIMENTO_INI")->SetValue(Variant(7));
        Define("COMPLEMENTO_TITULO", Variant("DIGITADO"));
        if (c.regra) {
            Define("DIAS_FUTUROS_ESTOQUE", Variant());
            dialogs->Expect(Message::Information, "Dias Futuros Estoque Deve Ser Informado !");
        } else
            FalhaNaGravacaoDaLinha(true);
        EXPECT_FALSE(Grava(e));
        dialogs->Verify();
        EXPECT_EQ(erros.size(), c.regra ? 0 : 1) << erros.join(u'\n').toStdString();
        erros.clear();
        EXPECT_FALSE(sessao->Database().InTransaction());
        EXPECT_EQ(Config("faixa_numerica_suprimento_ini"), "");
        EXPECT_EQ(Valor("SELECT count(*) FROM orbeq_mat.parametro_materiais "
                        "WHERE complemento_titulo = 'DIGITADO'"),
                  "0");
        // Both stay as typed, ready for the next save.
        EXPECT_EQ(lista->Q_Parametros->State(), c.novo && c.regra ? ui::dsInsert : ui::dsEdit);
        EXPECT_EQ(Campo("COMPLEMENTO_TITULO"), "DIGITADO");
        EXPECT_EQ(e.Q_CONFIG_ORBEQ->State(), ui::dsEdit);
        EXPECT_EQ(e.Q_CONFIG_ORBEQ->FieldByName("FAIXA_NUMERICA_SUPRIMENTO_INI")->AsString(), "7");

        FalhaNaGravacaoDaLinha(false);
        Define("DIAS_FUTUROS_ESTOQUE", Variant(30));
        EXPECT_TRUE(Grava(e)) << erros.join(u'\n').toStdString();
        EXPECT_EQ(Config("faixa_numerica_suprimento_ini"), "7");
        EXPECT_EQ(Armazenado(1, "complemento_titulo"), "DIGITADO");
        EXPECT_EQ(Contagem("SELECT count(*) FROM orbeq_mat.parametro_materiais"), 1);
        EXPECT_EQ(e.Q_CONFIG_ORBEQ->State(), ui::dsBrowse);
        EXPECT_FALSE(e.Q_CONFIG_ORBEQ->UpdatesPending());
    }
}

// A failure of the row's write after the monitoring job was created in the same save undoes
// both, says nothing of the job, and leaves everything typed for the next save, which stores it
// once.
TEST_F(EditorParametrosReal, FailedWriteRollsBackTheWholeSave)
{
    FalhaNaGravacaoDaLinha(true);
    TF_Parametros_Materiais_Detalhe &e = Editor();
    NovaLinhaValida(1);
    e.FormShow();
    // Typed on several tabs: a check, a radio, a lookup, an hour.
    Define("MONITORAR_PROCESSA_COMPRA", Variant(1));
    Define("ID_AUTO_TEXTO_MONITORAR", Variant(1));
    for (const char *horas : {"QTD_HORAS_SOLICITACAO_URGENTE", "QTD_HORAS_SOLICITACAO_NORMAL",
                              "QTD_HORAS_PROCESSO_COMPRA", "QTD_HORAS_REQUISICAO_MATERIAL"})
        Define(horas, Variant(2));
    Define("EMAIL_DESTINATARIO", Variant("compras@teste.com.br"));
    e.rdgImprimePrazoPgtoOC->Button(1)->click();
    Define("GERAR_OCORRENCIA", Variant(0));
    Define("ABATIMENTO_TITULO_DEVOLUCAO", Variant(1));
    Define("CODIGO_BAIXA_DEVOLUCAO", Variant(1));
    e.CamposPesquisa.at("CODIGO_BAIXA_DEVOLUCAO")->Saida();
    e.edtHoraExecReserva->setText("07:15");
    e.edtHoraExecReservaExit();

    EXPECT_FALSE(Grava(e));
    ProcessaEventos();
    ASSERT_EQ(erros.size(), 1);
    EXPECT_TRUE(erros[0].contains("falha simulada")) << erros[0].toStdString();
    EXPECT_EQ(Contagem("SELECT count(*) FROM orbeq.job_servidor"), 0);
    EXPECT_EQ(Contagem("SELECT count(*) FROM orbeq_mat.parametro_materiais"), 0);
    EXPECT_EQ(lista->Q_Parametros->State(), ui::dsEdit);
    EXPECT_EQ(Campo("MONITORAR_PROCESSA_COMPRA"), "1");
    EXPECT_EQ(Campo("IMPRIME_PRAZO_PGTO_OC"), "P");
    EXPECT_EQ(Campo("TIPO_BAIXA"), "BAIXA POR DEVOLUÇÃO");
    EXPECT_NEAR(lista->Q_Parametros->FieldByName("HR_EXECUCAO_RESERVA")->AsFloat(), 7.25 / 24,
                1e-9);

    erros.clear();
    FalhaNaGravacaoDaLinha(false);
    dialogs->Expect(Message::Information,
                    "Serviço de monitoramento CRIADO com sucesso! (Job 200000)");
    EXPECT_TRUE(Grava(e)) << erros.join(u'\n').toStdString();
    ProcessaEventos();
    dialogs->Verify();
    EXPECT_EQ(Contagem("SELECT count(*) FROM orbeq_mat.parametro_materiais"), 1);
    EXPECT_EQ(Contagem("SELECT count(*) FROM orbeq.job_servidor WHERE job = 200000"), 1);
    EXPECT_EQ(Armazenado(1, "imprime_prazo_pgto_oc"), "P");
    EXPECT_EQ(Armazenado(1, "codigo_baixa_devolucao"), "1");
    EXPECT_EQ(Armazenado(1, "round(hr_execucao_reserva * 1440)"), "435");
}

// The job hours: the empty mask clears, a full hour of the day is stored as a fraction of a day,
// anything else is refused and keeps the column.
TEST_F(EditorParametrosReal, JobHourEdits)
{
    const struct {
        const char *texto;
        const char *armazenado; // "" for NULL, nullptr when refused
    } casos[] = {
        {"  :  ", ""},      {"08:30", "510"},   {"00:00", "0"},     {"23:59", "1439"},
        {" 8:30", nullptr}, {"24:00", nullptr}, {"99:99", nullptr},
    };
    TF_Parametros_Materiais_Detalhe &e = Editor();
    NovaLinhaValida(1);
    e.FormShow();
    const struct {
        ui::DBEdit *edicao;
        const char *coluna;
        std::function<void()> saida;
    } edicoes[] = {
        {e.edtHoraExecReserva, "HR_EXECUCAO_RESERVA", [&e] { e.edtHoraExecReservaExit(); }},
        {e.edtHoraExecCancelaRequisicoes, "HR_EXECUCAO_CANCELAMENTO_REQ",
         [&e] { e.edtHoraExecCancelaRequisicoesExit(); }},
    };
    for (const auto &ed : edicoes) {
        for (const auto &c : casos) {
            SCOPED_TRACE(std::string(ed.coluna) + " " + c.texto);
            Define(ed.coluna, Variant(0.25));
            ed.edicao->setText(QString::fromLatin1(c.texto));
            if (!c.armazenado)
                dialogs->Expect(Message::Information, "não é uma hora válida!");
            bool aceita = true;
            try {
                ed.saida();
            } catch (const ui::EAbort &) {
                aceita = false;
            }
            dialogs->Verify();
            EXPECT_EQ(aceita, c.armazenado != nullptr);
            ui::Field *campo = lista->Q_Parametros->FieldByName(ed.coluna);
            if (!c.armazenado)
                EXPECT_DOUBLE_EQ(campo->AsFloat(), 0.25);
            else if (*c.armazenado == 0)
                EXPECT_TRUE(campo->IsNull());
            else
                EXPECT_EQ(std::lround(campo->AsFloat() * 1440), std::atoi(c.armazenado));
        }
    }
}

// The delivery hour is kept as its text: a time of day passes, an empty mask clears the column,
// anything else is refused.
TEST_F(EditorParametrosReal, DeliveryHourEdit)
{
    const struct {
        const char *texto;
        bool aceita;
        const char *coluna;
    } casos[] = {{"08:30", true, "08:30"}, {"25:00", false, "08:30"}, {"  :  ", true, ""}};
    TF_Parametros_Materiais_Detalhe &e = Editor();
    NovaLinhaValida(1);
    e.FormShow();
    for (const auto &c : casos) {
        SCOPED_TRACE(c.texto);
        // What the edit wrote into the column when it was left.
        if (c.aceita)
            Define("HR_EXECUCAO_PRAZO_ENTREGA", Variant(c.texto));
        else
            dialogs->Expect(Message::Information, "não é uma hora válida!");
        e.edtHoraPrazo->setText(QString::fromLatin1(c.texto));
        bool aceita = true;
        try {
            e.edtHoraPrazoExit();
        } catch (const ui::EAbort &) {
            aceita = false;
        }
        dialogs->Verify();
        EXPECT_EQ(aceita, c.aceita);
        EXPECT_EQ(Campo("HR_EXECUCAO_PRAZO_ENTREGA"), c.coluna);
    }
}

// Each hour edit takes an hour typed key by key where the user clicked, shows it as typed, and
// the save stores it without a message.
TEST_F(EditorParametrosReal, HourEditsTakeTypedHours)
{
    TF_Parametros_Materiais_Detalhe &e = Editor();
    NovaLinhaValida(1);
    Define("CANCELAR_REQUISICAO_AUTOMATIC", Variant(1));
    Define("DIAS_REQUISICAO", Variant(3));
    Define("GERA_RESERVA_PREVENTIVA", Variant(1));
    Define("ALMOXARIFADO_RESERVA", Variant(9));
    Define("DIAS_EXECUCAO_RESERVA", Variant(0));
    Define("ENVIA_NOTIF_PRAZO_ENTREGA", Variant(1));
    Define("ID_AUTO_TEXTO_PRAZO_ENTREGA", Variant(1));
    e.FormShow();
    e.show();
    e.activateWindow();
    QApplication::setActiveWindow(&e);
    const auto fecha = qScopeGuard([&e] { e.hide(); });
    const struct {
        ui::DBEdit *edicao;
        const char *teclas;
        const char *mostrado;
    } edicoes[] = {
        {e.edtHoraExecCancelaRequisicoes, "0630", "06:30"},
        {e.edtHoraExecReserva, "0715", "07:15"},
        {e.edtHoraPrazo, "0845", "08:45"},
    };
    for (const auto &ed : edicoes) {
        SCOPED_TRACE(ed.edicao->objectName().toStdString());
        MostraControle(ed.edicao);
        ASSERT_TRUE(ed.edicao->isEnabled());
        QTest::mouseClick(ed.edicao, Qt::LeftButton, {}, QPoint(2, ed.edicao->height() / 2));
        ASSERT_TRUE(ed.edicao->hasFocus());
        QTest::keyClick(ed.edicao, ed.teclas[0]);
        EXPECT_EQ(ed.edicao->cursorPosition(), 1);
        QTest::keyClicks(ed.edicao, QString::fromLatin1(ed.teclas + 1));
        EXPECT_EQ(ed.edicao->displayText(), ed.mostrado);
        // Leaving the edit runs its exit.
        MostraControle(e.edtDiasFuturosEstoque);
        e.edtDiasFuturosEstoque->setFocus();
        EXPECT_EQ(ed.edicao->displayText(), ed.mostrado);
    }
    EXPECT_TRUE(Grava(e)) << erros.join(u'\n').toStdString();
    EXPECT_TRUE(erros.isEmpty()) << erros.join(u'\n').toStdString();
    EXPECT_EQ(Armazenado(1, "round(hr_execucao_cancelamento_req * 1440)"), "390");
    EXPECT_EQ(Armazenado(1, "round(hr_execucao_reserva * 1440)"), "435");
    EXPECT_EQ(Armazenado(1, "hr_execucao_prazo_entrega"), "08:45");
}

// The bank and its current account open, as the reimbursement group does, exactly while the
// reimbursement is on and the collection kind left in its edit is of type 'CO'.
TEST_F(EditorParametrosReal, CollectionKindOpensTheBankFields)
{
    const struct {
        int radio; // 0 'N', 1 'P', 2 'G'
        int especie;
        bool aberto;
    } casos[] = {{2, 1, true}, {2, 2, false}, {1, 1, true}, {0, 1, false}, {2, 0, false}};
    for (const auto &c : casos) {
        SCOPED_TRACE(std::to_string(c.radio) + " " + std::to_string(c.especie));
        TF_Parametros_Materiais_Detalhe &e = Editor();
        NovaLinhaValida(1);
        e.FormShow();
        e.RdG_RessarcimentoAutomatico->Button(c.radio)->click();
        // From the other kind first, so that each case changes the fields' state.
        Define("ID_ESPECIE_COBRANCA", Variant(c.aberto ? 2 : 1));
        e.CamposPesquisa.at("ID_ESPECIE_COBRANCA")->Saida();
        Define("ID_ESPECIE_COBRANCA", c.especie ? Variant(c.especie) : Variant());
        e.CamposPesquisa.at("ID_ESPECIE_COBRANCA")->Saida();
        for (const char *coluna : {"CODIGO_BANCO", "NUMERO_CONTA_CORRENTE"}) {
            SCOPED_TRACE(coluna);
            QWidget *edicao = e.ControlesDaColuna(coluna)[0];
            EXPECT_EQ(edicao->isEnabled(), c.aberto);
            EXPECT_EQ(e.BotaoDaColuna(coluna)->isEnabled(), c.aberto);
            EXPECT_EQ(edicao->palette().color(QPalette::Base),
                      c.aberto ? QColor(Qt::white) : QColor(0xD4, 0xD0, 0xC8));
            if (c.aberto) {
                EXPECT_FALSE(qobject_cast<ui::DBEdit *>(edicao)->isReadOnly());
            }
        }
        lista->Q_Parametros->Cancel();
    }
}

// The cancellation of pending requests asks first: No unticks it, Yes opens the days.
TEST_F(EditorParametrosReal, CancellationQuestion)
{
    TF_Parametros_Materiais_Detalhe &e = Editor();
    NovaLinhaValida(1);
    e.FormShow();
    e.show();
    Define("DIAS_REQUISICAO", Variant(5));
    dialogs
        ->Expect(Message::Confirmation,
                 "As requisições não atendidas serão canceladas automaticamente a partir do "
                 "próximo dia. Confirma a operação ?")
        .Answer(ui::mrNo);
    e.DBCheckBox10->click();
    dialogs->Verify();
    EXPECT_FALSE(e.DBCheckBox10->isChecked());
    EXPECT_EQ(Campo("CANCELAR_REQUISICAO_AUTOMATIC"), "0");
    EXPECT_EQ(Campo("DIAS_REQUISICAO"), "0");
    EXPECT_FALSE(e.DBEdit20->isEnabled());
    EXPECT_FALSE(e.edtHoraExecCancelaRequisicoes->isEnabled());

    e.PageControl1->setCurrentWidget(e.Aba("Requisições"));
    e.ControlesDaColuna("DIAS_REQUISICAO")[0]->window()->activateWindow();
    dialogs
        ->Expect(Message::Confirmation,
                 "As requisições não atendidas serão canceladas automaticamente a partir do "
                 "próximo dia. Confirma a operação ?")
        .Answer(ui::mrYes);
    e.DBCheckBox10->click();
    dialogs->Verify();
    EXPECT_EQ(Campo("CANCELAR_REQUISICAO_AUTOMATIC"), "1");
    EXPECT_TRUE(e.DBEdit20->isEnabled());
    EXPECT_TRUE(e.edtHoraExecCancelaRequisicoes->isEnabled());

    // The typed hour reaches its text column at once, and the save converts it.
    e.edtHoraExecCancelaRequisicoes->setFocus();
    e.edtHoraExecCancelaRequisicoes->setText("06:45");
    EXPECT_EQ(Campo("DESC_HR_EXECUCAO_CANCELA_REQ"), "06:45");
    Define("DIAS_REQUISICAO", Variant(3));
    EXPECT_TRUE(Grava(e)) << erros.join(u'\n').toStdString();
    EXPECT_EQ(Armazenado(1, "round(hr_execucao_cancelamento_req * 1440)"), "405");
    e.hide();
}

// Switching BRC off while editing empties the reception storeroom and the quality control with
// its six columns, and the save passes the rule book.
TEST_F(EditorParametrosReal, BrcOffClearsItsCascade)
{
    SuiteDatabase::Get().Admin().Exec(
        "INSERT INTO orbeq_mat.almoxarifado (codigo_almoxarifado, nome, codigo_empresa) "
        "VALUES (9, 'RECEPÇÃO', 1) ON CONFLICT DO NOTHING");
    Armazena(1, "utiliza_normativa_brc = 1, almoxarifado_recep_material = 9, "
                "brc_controle_qualidade = 1, brc_bloqueio_recepcao_setor = 1, "
                "brc_bloqueio_recepcao_motivo = 1");
    Editor();
    Altera(1, [this](TF_Parametros_Materiais_Detalhe &e) {
        EXPECT_TRUE(e.ckbEnviaItensRecepcionadosControleQualidade->isEnabled());
        e.chkUtilizaBRC->click();
        EXPECT_EQ(Campo("UTILIZA_NORMATIVA_BRC"), "0");
        EXPECT_EQ(Campo("ALMOXARIFADO_RECEP_MATERIAL"), "");
        EXPECT_EQ(Campo("BRC_CONTROLE_QUALIDADE"), "0");
        EXPECT_FALSE(e.ckbEnviaItensRecepcionadosControleQualidade->isChecked());
        for (const char *coluna : {"BRC_BLOQUEIO_RECEPCAO_MOTIVO", "CODIGO_BRC_BLOQ_REC_MOTIVO",
                                   "DESCRICAO_BRC_BLOQ_REC_MOTIVO", "BRC_BLOQUEIO_RECEPCAO_SETOR",
                                   "CODIGO_BRC_BLOQ_REC_SETOR", "DESCRICAO_BRC_BLOQ_REC_SETOR"})
            EXPECT_EQ(Campo(coluna), "") << coluna;
        EXPECT_FALSE(e.edtSetorResponsavelBRC->isEnabled());
        EXPECT_FALSE(e.btnAlterarConfiguracoes->isEnabled());
        e.B_Grava->click();
    });
    EXPECT_TRUE(erros.isEmpty()) << erros.join(u'\n').toStdString();
    EXPECT_EQ(Armazenado(1, "brc_controle_qualidade"), "0");
    EXPECT_EQ(Armazenado(1, "brc_bloqueio_recepcao_setor"), "");
    EXPECT_EQ(Armazenado(1, "brc_bloqueio_recepcao_motivo"), "");
    EXPECT_EQ(Armazenado(1, "almoxarifado_recep_material"), "");
}

// Boxes following the list's rows while the editor is hidden change no row.
TEST_F(EditorParametrosReal, HiddenEditorWritesNothingWhileTheListScrolls)
{
    Armazena(1, "notif_solicitacao_reprovada = 0, id_auto_texto_sol_reprovada = 1, "
                "desconto_automatico_custo = 0, percentual_desconto_custo = 3");
    Armazena(2, "notif_solicitacao_reprovada = 1, id_auto_texto_sol_reprovada = 1, "
                "desconto_automatico_custo = 1, percentual_desconto_custo = 4");
    TF_Parametros_Materiais_Detalhe &e = Editor();
    e.FormShow();
    e.show();
    e.hide();
    for (int i = 0; i < 2; ++i) {
        for (int empresa : {1, 2})
            ASSERT_TRUE(lista->Q_Parametros->Locate("CODIGO_EMPRESA", Variant(empresa)));
    }
    EXPECT_EQ(lista->Q_Parametros->State(), ui::dsBrowse);
    EXPECT_FALSE(lista->Q_Parametros->UpdatesPending());
    ASSERT_TRUE(lista->Q_Parametros->Locate("CODIGO_EMPRESA", Variant(1)));
    EXPECT_EQ(Campo("ID_AUTO_TEXTO_SOL_REPROVADA"), "1");
    EXPECT_EQ(Campo("PERCENTUAL_DESCONTO_CUSTO"), "3");
    // The boxes still enable their fields.
    EXPECT_FALSE(e.edtSCompraR->isEnabled());
    ASSERT_TRUE(lista->Q_Parametros->Locate("CODIGO_EMPRESA", Variant(2)));
    EXPECT_TRUE(e.edtSCompraR->isEnabled());
}

// Inside the shown editor, unticking a rejection notice empties its auto text.
TEST_F(EditorParametrosReal, UntickedNoticeEmptiesItsAutoText)
{
    Armazena(1, "notif_solicitacao_reprovada = 1, id_auto_texto_sol_reprovada = 1");
    Editor();
    Altera(1, [this](TF_Parametros_Materiais_Detalhe &e) {
        EXPECT_TRUE(e.edtSCompraR->isEnabled());
        e.cxSCompraReprovada->click();
        EXPECT_EQ(Campo("ID_AUTO_TEXTO_SOL_REPROVADA"), "");
        EXPECT_FALSE(e.edtSCompraR->isEnabled());
        EXPECT_FALSE(e.BotaoDaColuna("ID_AUTO_TEXTO_SOL_REPROVADA")->isEnabled());
        e.B_Grava->click();
    });
    EXPECT_EQ(Armazenado(1, "id_auto_texto_sol_reprovada"), "");
}

// The reimbursement radio derives its defaults when chosen, not when shown; "Não Gerar" keeps
// them.
TEST_F(EditorParametrosReal, ReimbursementDefaultsOnlyFromTheRadio)
{
    Armazena(1, "ressarcimento_automatico = 'G', prefixo_documento = NULL, dias_vencimento = 0, "
                "vencimento_proximo_mes = 0");
    Editor();
    Altera(1, [this](TF_Parametros_Materiais_Detalhe &e) {
        EXPECT_EQ(Campo("PREFIXO_DOCUMENTO"), "");
        EXPECT_EQ(Campo("DIAS_VENCIMENTO"), "0");
        EXPECT_TRUE(e.Edt_CodigoEmpresaLocal->isEnabled());
        e.RdG_RessarcimentoAutomatico->Button(1)->click();
        EXPECT_EQ(Campo("PREFIXO_DOCUMENTO"), "RESSARCIMENTO / ");
        EXPECT_EQ(Campo("DIAS_VENCIMENTO"), "20");
        EXPECT_EQ(Campo("VENCIMENTO_PROXIMO_MES"), "1");
        e.RdG_RessarcimentoAutomatico->Button(0)->click();
        EXPECT_EQ(Campo("PREFIXO_DOCUMENTO"), "RESSARCIMENTO / ");
        EXPECT_EQ(Campo("DIAS_VENCIMENTO"), "20");
        EXPECT_FALSE(e.Edt_CodigoEmpresaLocal->isEnabled());
        EXPECT_FALSE(e.SpE_DiaVencimento->isEnabled());
        dialogs->Expect(Message::Confirmation, DadosAlterados).Answer(ui::mrNo);
        e.B_Sair->click();
    });
}

// Each click on the caption "Fator Estoque Segurança" flips the price-table flag.
TEST_F(EditorParametrosReal, SafetyStockCaptionFlipsThePriceTableFlag)
{
    TF_Parametros_Materiais_Detalhe &e = Editor();
    NovaLinhaValida(1);
    e.FormShow();
    auto *rotulo = e.findChild<QLabel *>("lblEstoqueSeguranca");
    ASSERT_NE(rotulo, nullptr);
    EXPECT_EQ(rotulo->text(), "Fator Estoque Segurança");
    Define("COMPRA_ATUALIZA_TABELA_PRECO", Variant());
    for (const char *esperado : {"1", "0", "1", "0"}) {
        QMouseEvent solta(QEvent::MouseButtonRelease, QPointF(1, 1), QPointF(1, 1), Qt::LeftButton,
                          Qt::NoButton, Qt::NoModifier);
        QApplication::sendEvent(rotulo, &solta);
        EXPECT_EQ(Campo("COMPRA_ATUALIZA_TABELA_PRECO"), esperado);
    }
}

// Tab changes: BRC opens on its first inner tab, Requisições expands the barcode groups.
TEST_F(EditorParametrosReal, TabChanges)
{
    SuiteDatabase::Get().Admin().Exec(R"(
INSERT INTO orbeq_mat.familia (codigo_familia, nome) VALUES (71, 'FIXADORES') ON CONFLICT DO NOTHING;
INSERT INTO orbeq_mat.grupo (codigo_familia, codigo_grupo, nome) VALUES (71, 1, 'PARAFUSOS')
    ON CONFLICT DO NOTHING;
INSERT INTO orbeq_mat.material (codigo_material, nome, codigo_familia, codigo_grupo) VALUES
    (7101, 'PARAFUSO M6', 71, 1) ON CONFLICT DO NOTHING;
DELETE FROM orbeq_mat.material_saida_codbarras;
INSERT INTO orbeq_mat.material_saida_codbarras
    (id_material_saida_codbarras, codigo_empresa, codigo_material, tipo_codigo_barra)
    VALUES (1, 1, 7101, 0);
)");
    Armazena(1, "codigo_barras_saida_material = 1");
    TF_Parametros_Materiais_Detalhe &e = Editor();
    ASSERT_TRUE(lista->Q_Parametros->Locate("CODIGO_EMPRESA", Variant(1)));
    lista->Q_Parametros->Edit();
    e.FormShow();
    ASSERT_FALSE(e.Q_MaterialSaidaCodBarras->IsEmpty());
    auto *internas = qobject_cast<QTabWidget *>(
        e.Aba("Normativa BRC/Recepção de Materiais Rastreados")->parentWidget()->parentWidget());
    ASSERT_NE(internas, nullptr);
    internas->setCurrentIndex(1);
    e.PageControl1->setCurrentWidget(e.Aba("Normativa BRC"));
    EXPECT_EQ(internas->currentIndex(), 0);
    e.grdMaterialCodBarras->CollapseAll();
    EXPECT_FALSE(e.grdMaterialCodBarras->IsExpanded(0));
    e.PageControl1->setCurrentWidget(e.Aba("Geral"));
    e.PageControl1->setCurrentWidget(e.Aba("Requisições"));
    EXPECT_TRUE(e.grdMaterialCodBarras->IsExpanded(0));
    EXPECT_TRUE(e.grdMaterialCodBarras->IsExpanded(0, 0));
    lista->Q_Parametros->Cancel();
}

// With the reimbursement on, a code its lookup could not find refuses the save on its tab; a
// found one goes on to the rule book. Off, the codes are not looked at.
TEST_F(EditorParametrosReal, UnknownReimbursementCodeRefusesTheSave)
{
    TF_Parametros_Materiais_Detalhe &e = Editor();
    NovaLinhaValida(1);
    e.FormShow();
    e.RdG_RessarcimentoAutomatico->Button(2)->click();
    Define("CODIGO_EMPRESA_LOCAL", Variant(99));
    dialogs->Expect(Message::Error, "Empresa Local informada não cadastrada!");
    e.CamposPesquisa.at("CODIGO_EMPRESA_LOCAL")->Saida();
    dialogs->Expect(Message::Information,
                    "É necessário informar a Empresa Local do Ressarcimento!");
    EXPECT_FALSE(Grava(e));
    dialogs->Verify();
    EXPECT_EQ(e.PageControl1->currentWidget(), e.Aba("Ressarcimento"));
    EXPECT_EQ(Contagem("SELECT count(*) FROM orbeq_mat.parametro_materiais"), 0);

    Define("CODIGO_EMPRESA_LOCAL", Variant(1));
    e.CamposPesquisa.at("CODIGO_EMPRESA_LOCAL")->Saida();
    dialogs->Expect(Message::Information, "É necessário informar a Espécie do Ressarcimento!");
    EXPECT_FALSE(Grava(e));
    dialogs->Verify();

    e.RdG_RessarcimentoAutomatico->Button(0)->click();
    Define("CODIGO_EMPRESA_LOCAL", Variant(99));
    Define("DESCRICAO_EMPRESA_LOCAL", Variant());
    EXPECT_TRUE(Grava(e)) << erros.join(u'\n').toStdString();
}

} // namespace
