// The sending type of each participant in the purchase process detail form: the types the
// company offers, the participant's stored type shown, and what the send button and its
// neighbours show for each type.
#include "core/notify/tf_notify.h"
#include "platform/db/query.h"
#include "tests/purchasing/cotacao_detalhe_fixture.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>

using namespace vex::test;
using vex::platform::Message;
using vex::platform::Variant;

namespace {

// Each case pairs what is stored before the form opens with what the form must then show. The text
// in formato is pasted unchanged after "formato_envio = ", so a letter carries its own quotes and
// NULL stands bare.
struct CasoTipo {
    const char *nome;
    int web;              // UTILIZA_PROCESSO_WEB
    const char *formato;  // stored FORMATO_ENVIO, SQL literal
    int itens;            // types offered
    int indice;           // type shown
    const char *botao;    // the send button's caption
    bool condicoes;       // payment conditions button shown
    bool anexo;           // attachment format box shown
};

// googletest finds this by argument-dependent lookup when it prints a case, so it has to stay in
// the namespace of CasoTipo. Without it the struct would be printed as raw bytes.
void PrintTo(const CasoTipo &c, std::ostream *os)
{
    *os << c.nome;
}

class TiposEnvio : public CotacaoDetalheTeste, public testing::WithParamInterface<CasoTipo> {};

TEST_P(TiposEnvio, StoredTypeShown)
{
    // The parameter stays alive for the whole test, so the reference can be used inside the
    // callback below.
    const CasoTipo &c = GetParam();
    NovoProcesso(130, 1);
    Parametros("0", "0");
    // Runs after Parametros and before the form opens, so the case's own value is the one in
    // force.
    Exec("UPDATE orbeq_mat.parametro_materiais SET utiliza_processo_web = " +
         std::to_string(c.web));
    // There is no WHERE: every participant row in the table takes the case's type, slot 1 of
    // process 130 included.
    Exec(std::string("UPDATE orbeq_mat.cotacao_compra_fornecedor SET formato_envio = ") +
         c.formato);
    ComDetalhe(130, [&](TF_CotacaoCompraDetalhe &f) {
        SlotFornecedor *s = f.Slot(1);
        // The portal flag adds the third type. With it off, a stored 'W' finds two types and shows
        // index 1, just as 'E' does; with it on, 'W' shows index 2 of three.
        EXPECT_EQ(s->ComboProposta->count(), c.itens);
        EXPECT_EQ(s->ComboProposta->itemText(0), "Impresso");
        EXPECT_EQ(s->ComboProposta->currentIndex(), c.indice);
        EXPECT_EQ(s->btnEnviarProposta->text().toStdString(), c.botao);
        // isHidden reads the widget's own flag, while isVisible would also depend on whether its
        // parents are shown.
        EXPECT_EQ(!s->btnCadastroPrazoPagamento->isHidden(), c.condicoes);
        EXPECT_EQ(!s->cmbFormatoAnexo->isHidden(), c.anexo);
        // Checked in every case, so the box must hold PDF even while it is hidden.
        EXPECT_EQ(s->cmbFormatoAnexo->currentText(), "PDF");
    });
    EXPECT_TRUE(erros.isEmpty()) << erros.join(u'\n').toStdString();
}

// The lambda turns nome into the last part of the test's name, as in
// Casos/TiposEnvio.StoredTypeShown/email. The names must therefore be unique and use only letters,
// digits and underscores.
INSTANTIATE_TEST_SUITE_P(
    Casos, TiposEnvio,
    testing::Values(
        CasoTipo{"printed", 0, "'I'", 2, 0, "Imprimir Proposta", true, false},
        CasoTipo{"email", 0, "'E'", 2, 1, "Enviar Proposta", true, true},
        CasoTipo{"webWithoutThePortal", 0, "'W'", 2, 1, "Enviar Proposta", true, true},
        CasoTipo{"webWithThePortal", 1, "'W'", 3, 2, "Enviar Convite", false, false},
        // No stored type reads as web.
        CasoTipo{"noTypeWithThePortal", 1, "NULL", 3, 2, "Enviar Convite", false, false}),
    [](const testing::TestParamInfo<CasoTipo> &info) { return std::string(info.param.nome); });

// Choosing a type changes the buttons at once and is what the participant's save writes.
TEST_F(CotacaoDetalheTeste, ChosenTypeIsSaved)
{
    NovoProcesso(131, 1);
    Exec("UPDATE orbeq_mat.cotacao_compra_fornecedor SET formato_envio = 'E'");
    ComDetalhe(131, [&](TF_CotacaoCompraDetalhe &f) {
        SlotFornecedor *s = f.Slot(1);
        s->ComboProposta->setCurrentIndex(0);
        // setCurrentIndex does not emit activated, which Qt reserves for a choice made by the
        // user, so the test emits it to reach the handler of a real selection.
        emit s->ComboProposta->activated(0);
        EXPECT_EQ(s->btnEnviarProposta->text(), "Imprimir Proposta");
        EXPECT_EQ(s->btnEnviarProposta->toolTip(), "Imprimir a Proposta Compra");
        EXPECT_TRUE(s->cmbFormatoAnexo->isHidden());
        // The test sets no field between Edit and Post, so the 'I' read back below can only come
        // from the type chosen in the combo, in place of the stored 'E'.
        s->Q_Fornecedor->Edit();
        s->Q_Fornecedor->Post();
    });
    EXPECT_TRUE(erros.isEmpty()) << erros.join(u'\n').toStdString();
    // 13101 is slot 1 of process 131, just as 13301 is slot 1 of process 133 further down.
    EXPECT_EQ(Valor("SELECT formato_envio FROM orbeq_mat.cotacao_compra_fornecedor WHERE "
                    "id_cotacao_compra_fornecedor = 13101"),
              "I");
}

} // namespace

namespace {

// Process 132 has four participants that differ in sending type and in being closed, so the
// recipients show which of them the invitation picks.
class ConvitesDetalhe : public CotacaoDetalheTeste {
protected:
    void SetUp() override
    {
        CotacaoDetalheTeste::SetUp();
        // The entities and texts are not removed in TearDown, hence ON CONFLICT DO NOTHING for the
        // next test. The employee insert has no such clause, so its row is deleted first. Each
        // supplier is linked to entity 9000 plus its code: supplier 2 gets 9002.
        Exec(R"(
INSERT INTO orbeq_ven.entidade (id_entidade, codigo_entidade, nome) VALUES
    (9000, 9000, 'COMPRADOR TESTE'), (9001, 9001, 'FORNECEDOR UM'), (9002, 9002, 'FORNECEDOR DOIS'),
    (9003, 9003, 'FORNECEDOR TRES'), (9004, 9004, 'FORNECEDOR QUATRO') ON CONFLICT DO NOTHING;
UPDATE orbeq_mat.fornecedor SET id_entidade = 9000 + codigo_fornecedor WHERE codigo_fornecedor <= 4;
INSERT INTO orbeq.auto_texto (id_auto_texto, assunto, mensagem) VALUES
    (9101, 'COTACAO <NUMERO_PROCESSO>', 'Prezado <RAZAO_SOCIAL_FORNECEDOR>'),
    (9102, 'PORTAL <NUMERO_PROCESSO>', 'Acesse <LINK_COTACAO>') ON CONFLICT DO NOTHING;
DELETE FROM orbeq_rh.funcionario WHERE codigo_funcionario = 9000;
)");
        // Entity 9000 and this employee bear the same name, the one expected later in the
        // NOME_COMPRADOR tag.
        Exec(std::string("INSERT INTO orbeq_rh.funcionario (codigo_funcionario, nome, username, "
                         "id_entidade) VALUES (9000, 'COMPRADOR TESTE', '") +
             CompradorLista + "', 9000)");
        Parametros("0", "0");
        // The two texts have different subjects, COTACAO and PORTAL, so the subject in the
        // composer tells which template was used.
        Exec("UPDATE orbeq_mat.parametro_materiais SET link_cotacao_web = 'http://portal/cotacao', "
             "id_auto_texto_cotacao = 9101, id_auto_texto_processo_web = 9102");
        // Slot 1 by e-mail, 2 web (the portal not in use: by e-mail), 3 printed, 4 by e-mail
        // but closed.
        NovoProcesso(132, 4);
        // Setting enviou_proposta to 0 gives the sum checked after the invitation a known start.
        Exec("UPDATE orbeq_mat.cotacao_compra_fornecedor SET formato_envio = CASE ordem WHEN 1 "
             "THEN 'E' WHEN 2 THEN 'W' WHEN 3 THEN 'I' ELSE 'E' END, encerrada = CASE ordem WHEN 4 "
             "THEN 1 ELSE 0 END, enviou_proposta = 0 WHERE id_cotacao_compra = 132");
    }
    void TearDown() override
    {
        // Undoes the links to the entities and removes the employee while the base fixture is
        // still set up; the base is torn down last.
        Exec("UPDATE orbeq_mat.fornecedor SET id_entidade = NULL WHERE codigo_fornecedor <= 4;"
             "DELETE FROM orbeq_rh.funcionario WHERE codigo_funcionario = 9000");
        CotacaoDetalheTeste::TearDown();
    }
};

// One composer run for the open e-mail and web participants, with the quotation template; the
// participants are not marked as invited.
TEST_F(ConvitesDetalhe, InviteEveryOpenEmailOrWebParticipant)
{
    ComDetalhe(132, [&](TF_CotacaoCompraDetalhe &f) {
        // Filled while the composer is open and compared after it has closed, since n is only at
        // hand inside the callback.
        std::vector<long long> entidades;
        QString assunto;
        // Must be registered before the click, because the click opens the window. The callback
        // has to close it for the click to return.
        dialogs->ExpectModal<TF_Notify>([&](TF_Notify &n) {
            for (n.qryDestinatario->First(); !n.qryDestinatario->Eof(); n.qryDestinatario->Next())
                entidades.push_back(n.qryDestinatario->FieldByName("ID_ENTIDADE")->AsInteger());
            assunto = n.edtAssunto->text();
            EXPECT_TRUE(n.Anexos().empty());
            n.Close();
        });
        f.b_EnviarConvite->click();
        dialogs->Verify();
        // Slot 3 is printed and slot 4 is closed, which leaves suppliers 1 and 2. The order of the
        // recipients counts in this comparison.
        EXPECT_EQ(entidades, (std::vector<long long>{9001, 9002}));
        // The tag is still unreplaced in the composer's subject.
        EXPECT_EQ(assunto, "COTACAO <NUMERO_PROCESSO>");

        // The tags of a recipient, in the templates' order.
        TEntidade e;
        // Called directly to read the values behind the tags, which the composer's subject does
        // not show.
        f.TagsParticipante(*f.Slot(1), e);
        QStringList tags;
        for (const TTag &t : e.ListaTags)
            tags << t.variavel + u'=' + t.valor.AsString();
        // A tag without data stays in the list with an empty value, as NUMERO_ORDEM_COMPRA does
        // here.
        EXPECT_EQ(tags.join(u'|'),
                  "<NUMERO_PROCESSO>=2024/132|<NUMERO_ORDEM_COMPRA>=|<NOME_COMPRADOR>=COMPRADOR "
                  "TESTE|<E_MAIL_COMPRADOR>=|<RAZAO_SOCIAL_EMPRESA>=METALURGICA TESTE "
                  "LTDA|<ENDERECO_EMPRESA>=|<FONE_EMPRESA>=|<RAZAO_SOCIAL_FORNECEDOR>=FORN "
                  "1|<NOME_VENDEDOR>=JOAO");
    });
    EXPECT_TRUE(erros.isEmpty()) << erros.join(u'\n').toStdString();
    EXPECT_EQ(Valor("SELECT sum(enviou_proposta) FROM orbeq_mat.cotacao_compra_fornecedor WHERE "
                    "id_cotacao_compra = 132"),
              "0");
}

// With only printed or closed participants there is nobody to invite.
TEST_F(ConvitesDetalhe, NobodyToInvite)
{
    // Slots 1 and 2 join slot 3 as printed. Slot 4 keeps 'E' but is closed, so both reasons for
    // leaving a participant out are covered.
    Exec("UPDATE orbeq_mat.cotacao_compra_fornecedor SET formato_envio = 'I' WHERE "
         "id_cotacao_compra = 132 AND ordem <= 2");
    ComDetalhe(132, [&](TF_CotacaoCompraDetalhe &f) {
        dialogs->Expect(Message::Warning, "ATENÇÃO: Não existe(m) Fornecedor(es) Selecionado(s).");
        f.b_EnviarConvite->click();
        dialogs->Verify();
    });
    EXPECT_TRUE(erros.isEmpty()) << erros.join(u'\n').toStdString();
}

} // namespace

namespace {

// The quotation request of a participant: its lines and the company, supplier and delivery
// texts, in Portuguese and for country 5860.
class PropostaDetalhe : public CotacaoDetalheTeste {
protected:
    void SetUp() override
    {
        CotacaoDetalheTeste::SetUp();
        // The supplier's own name for material 2 starts with AAA, so that it sorts ahead of
        // MATERIAL A. The configuration table is emptied and given one row, the one that the
        // country update in the test changes.
        Exec(R"(
INSERT INTO orbeq_fin.cidade (id_cidade, descricao, uf) VALUES (1, 'JOINVILLE', 'SC'),
    (2, 'BLUMENAU', 'SC') ON CONFLICT DO NOTHING;
UPDATE orbeq_mat.local_entrega SET endereco = 'RUA A 100', bairro = 'CENTRO', cep = '89200-000',
    codigo_cidade = 1, cgc = '11222333000144', inscricao_estadual = '250' WHERE sequencial_local_entrega = 1;
UPDATE orbeq_mat.local_entrega SET endereco = 'RUA B 200', bairro = NULL, cep = '89010-000',
    codigo_cidade = 2, cgc = '11222333000225', inscricao_estadual = '251' WHERE sequencial_local_entrega = 2;
UPDATE orbeq_fis.empresa SET endereco = 'AV BRASIL', numero = '10', bairro = 'INDUSTRIAL',
    cep = '89201-000', cidade = 'JOINVILLE', uf = 'SC', fone = '4733330000', fax = '4733330001',
    cgc = '11222333000144', inscricao_estadual = '250', e_mail_comprador = 'compras@teste'
    WHERE codigo_empresa = 1;
INSERT INTO orbeq_mat.material_fornecedor VALUES (2, 1, 'AAA PARAFUSO DO FORNECEDOR')
    ON CONFLICT DO NOTHING;
DELETE FROM orbeq.config_orbeq;
INSERT INTO orbeq.config_orbeq (ativa_log_auditoria) VALUES (1);
)");
        NovoProcesso(133, 1);
        Solicitacao(133, 1331, 1, "10");
        Solicitacao(133, 1332, 2, "5");
        Solicitacao(133, 1333, 3, "12");
        Solicitacao(133, 1334, 3, "12");
        // Comes after the requests, whose quantities it gathers into lines, and before the updates
        // below, which need those lines. The two requests of material 3, 12 each, end up as one
        // line of 24.
        GeraLinhas(133);
        Exec("UPDATE orbeq_mat.cotacao_compra_material SET codigo_unidade_medida = 'CX' WHERE "
             "codigo_material = 3;"
             "UPDATE orbeq_mat.solicitacao_compra SET observacao = 'URGENTE' WHERE "
             "numero_solicitacao = 1332;"
             "UPDATE orbeq_mat.solicitacao_compra SET observacao = '  ' WHERE "
             "numero_solicitacao = 1331;"
             "UPDATE orbeq_mat.cotacao_compra_fornecedor SET prazo_entrega = 7 WHERE "
             "id_cotacao_compra = 133");
    }
    void TearDown() override
    {
        // The delivery places are cleared without a WHERE, so every place loses its address, not
        // just places 1 and 2.
        Exec("UPDATE orbeq_mat.local_entrega SET endereco = NULL, bairro = NULL, cep = NULL, "
             "codigo_cidade = NULL, cgc = NULL, inscricao_estadual = NULL;"
             "UPDATE orbeq_fis.empresa SET endereco = NULL, numero = NULL, bairro = NULL, cep = "
             "NULL, cidade = NULL, uf = NULL, fone = NULL, fax = NULL, cgc = NULL, "
             "inscricao_estadual = NULL, e_mail_comprador = NULL WHERE codigo_empresa = 1;"
             "DELETE FROM orbeq_mat.material_fornecedor WHERE codigo_material = 2 AND "
             "codigo_fornecedor = 1;"
             "DELETE FROM orbeq.config_orbeq");
        CotacaoDetalheTeste::TearDown();
    }
    // The request's lines, each as the listed columns joined by '|'.
    static QStringList Linhas(TF_CotacaoCompraDetalhe &f, const QStringList &colunas)
    {
        // Closing and reopening runs the query again, so each call sees what the test has changed
        // in the database since the last one.
        f.Q_Proposta->Close();
        f.Q_Proposta->ParamByName("id_cotacao_compra_fornecedor").SetValue(Variant(13301));
        f.Q_Proposta->Open();
        QStringList linhas;
        for (f.Q_Proposta->First(); !f.Q_Proposta->Eof(); f.Q_Proposta->Next()) {
            QStringList l;
            for (const QString &c : colunas)
                l << f.Q_Proposta->FieldByName(c)->AsString();
            linhas << l.join(u'|');
        }
        return linhas;
    }
};

// One form stays open throughout and the changes add up: the participant's place 2 and country
// 5860 are still set at the last check.
TEST_F(PropostaDetalhe, LinesAndTexts)
{
    ComDetalhe(133, [&](TF_CotacaoCompraDetalhe &f) {
        // The lines come by product name, not by material code. Material 3 shows 24 units as 2 CX,
        // and the blank note of request 1331 reads as empty.
        EXPECT_EQ(Linhas(f, {"NOME_PRODUTO", "CODIGO_MATERIAL", "UNIDADE_COMPRA", "QUANTIDADE",
                             "QUANTIDADE_COMPRA", "OBSERVACAO"}),
                  (QStringList{"AAA PARAFUSO DO FORNECEDOR|2|UN|5|5|URGENTE",
                               "MATERIAL A|1|UN|10|10|", "MATERIAL C|3|CX|24|2|"}));
        // The company's CNPJ is punctuated, while that of the delivery place appears as stored.
        EXPECT_EQ(Linhas(f, {"NUMERO_PROCESSO", "NOME_FORNECEDOR", "RAZAO_SOCIAL_EMPRESA",
                             "ENDERECO_EMPRESA", "MUNICIPIO_EMPRESA", "FONE_FAX_EMPRESA",
                             "CNPJ_IE_EMPRESA", "DESCRICAO_LOCAL", "ENDERECO_ENTREGA",
                             "INSCRICAO_ENTREGA"})
                      .first(),
                  "2024   /   133|1 FORNECEDOR 1 LTDA|METALURGICA TESTE LTDA|AV BRASIL, 10 - "
                  "INDUSTRIAL|89201-000   JOINVILLE - SC|4733330000  /  "
                  "4733330001|11.222.333/0001-44   /   250|ALMOXARIFADO CENTRAL|Endereço de "
                  "Entrega: RUA A 100 - Bairro: CENTRO - JOINVILLE CEP: 89200-000|CNPJ: "
                  "11222333000144 IE: 250");
        // The participant's own place, without a district, over the process's.
        Exec("UPDATE orbeq_mat.cotacao_compra_fornecedor SET sequencial_local_entrega = 2 WHERE "
             "id_cotacao_compra = 133");
        // The missing district leaves its label and two spaces behind, as in "Bairro:  -
        // BLUMENAU".
        EXPECT_EQ(Linhas(f, {"DESCRICAO_LOCAL", "ENDERECO_ENTREGA", "INSCRICAO_ENTREGA"}).first(),
                  "FILIAL|Endereço de Entrega: RUA B 200 - Bairro:  - BLUMENAU CEP: "
                  "89010-000|CNPJ: 11222333000225 IE: 251");
        // Country 5860: Spanish delivery lines, no postal code or state registration.
        Exec("UPDATE orbeq.config_orbeq SET codigo_pais_empresa = 5860");
        EXPECT_EQ(Linhas(f, {"MUNICIPIO_EMPRESA", "CNPJ_IE_EMPRESA", "ENDERECO_ENTREGA",
                             "INSCRICAO_ENTREGA"})
                      .first(),
                  "JOINVILLE - SC|11.222.333/0001-44|Dirección de Entrega: RUA B 200 - Barrio:  "
                  "- BLUMENAU|RUC: 11222333000225");
        // A process without delivery place has no lines.
        Exec("UPDATE orbeq_mat.processo_compra SET sequencial_local_entrega = NULL WHERE "
             "numero_processo = 133");
        // The participant still has place 2 here, so its own place does not make up for a missing
        // one on the process.
        EXPECT_TRUE(Linhas(f, {"NOME_PRODUTO"}).isEmpty());
    });
}

} // namespace
