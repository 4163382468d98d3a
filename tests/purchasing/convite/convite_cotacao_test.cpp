// Invitations and quotation requests over the test cluster: the request's lines, the report in
// its two layouts, sending one participant's request (printed, e-mail with PDF or spreadsheet,
// web through a loopback portal), inviting every open participant, and the sending type table.
#include "core/notify/tf_notify.h"
#include "core/reports/logotipo_relatorio.h"
#include "core/reports/tf_preview.h"
#include "platform/db/errors.h"
#include "platform/db/field.h"
#include "platform/db/format.h"
#include "platform/db/query.h"
#include "platform/db/update_sql.h"
#include "platform/report/report.h"
#include "platform/report/text_metrics.h"
#include "purchasing/convite/convite_cotacao.h"
#include "purchasing/convite/tipo_envio_proposta.h"
#include "purchasing/processo/sql_cotacao_compra_detalhe.h"
#include "tests/platform/report/report_files.h"
#include "tests/purchasing/comum/cotacao_detalhe_fixture.h"
#include "tests/support/loopback_http_server.h"

#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <QToolButton>
#include <QTreeWidget>

#include <map>

using namespace vex::test;
using namespace vex::platform;

namespace {

constexpr const char *LinkFixo = "https://cotacao.metalurgica.com.br/fornecedor";
constexpr const char *PortalUsuario = "portal.compras";
constexpr const char *PortalSenha = "s3nha-convite";

QString Q(const std::string &s)
{
    return QString::fromStdString(s);
}

class ConviteCotacaoTeste : public CotacaoDetalheTeste {
protected:
    static void SetUpTestSuite()
    {
        CotacaoDetalheTeste::SetUpTestSuite();
        Exec(R"(
INSERT INTO orbeq_fin.cidade (id_cidade, descricao, uf) VALUES
    (9101, 'CAMPINAS', 'SP'), (9102, 'LUQUE', 'PY') ON CONFLICT DO NOTHING;
UPDATE orbeq_fis.empresa
   SET endereco = 'RUA DAS INDUSTRIAS', numero = '100', bairro = 'DISTRITO INDUSTRIAL',
       cep = '13000-000', cidade = 'CAMPINAS', uf = 'SP', fone = '1932320000', fax = '1932320001',
       cgc = '12345678000195', inscricao_estadual = '244555666', 
       e_mail_comprador = 'compras@metalurgica.com.br'
 WHERE codigo_empresa = 1;
UPDATE orbeq_mat.local_entrega
   SET endereco = 'AV CENTRAL 500', bairro = 'CENTRO', cep = '13010-000', codigo_cidade = 9101,
       cgc = '12345678000276', inscricao_estadual = '244000111'
 WHERE sequencial_local_entrega = 1;
UPDATE orbeq_mat.local_entrega
   SET endereco = 'RODOVIA 101 KM 5', bairro = NULL, cep = '13020-000', codigo_cidade = 9102,
       cgc = '98765432000110', inscricao_estadual = '555444'
 WHERE sequencial_local_entrega = 2;
DELETE FROM orbeq_ven.entidade WHERE id_entidade BETWEEN 950 AND 954;
INSERT INTO orbeq_ven.entidade (id_entidade, codigo_entidade, nome) VALUES
    (950, 950, 'COMPRADOR DA COTACAO'), (951, 951, 'FORNECEDOR 1 LTDA'),
    (952, 952, 'FORNECEDOR 2 LTDA'), (953, 953, 'FORNECEDOR 3 LTDA'),
    (954, 954, 'FORNECEDOR 4 LTDA');
DELETE FROM orbeq_ven.entidade_email WHERE id_entidade BETWEEN 950 AND 954;
INSERT INTO orbeq_ven.entidade_email (id_entidade_email, id_entidade, tipo_mail, email)
SELECT nextval('orbeq_ven.sq_entidade_email'), k, 'CP', 'vendas' || k || '@fornecedor.com.br'
  FROM generate_series(951, 954) k;
UPDATE orbeq_mat.fornecedor
   SET id_entidade = 950 + codigo_fornecedor, endereco = 'RUA DO FORNECEDOR',
       numero = codigo_fornecedor, cidade = 'SAO PAULO', cep = '01000-000',
       cgc = '11222333000181', inscricao_estadual = '110042490114', fax = '1133000'
 WHERE codigo_fornecedor BETWEEN 1 AND 4;
INSERT INTO orbeq.processo_notificacao (id_processo_notificacao, descricao, remetente_default)
    VALUES (2, 'Compras', 'compras@metalurgica.com.br')
    ON CONFLICT (id_processo_notificacao) DO UPDATE SET remetente_default = EXCLUDED.remetente_default;
DELETE FROM orbeq.auto_texto WHERE id_auto_texto IN (801, 802);
INSERT INTO orbeq.auto_texto (id_auto_texto, id_processo_notificacao, nome, assunto, mensagem) VALUES
    (801, 2, 'COTACAO', 'Cotação <NUMERO_PROCESSO> - <razao_social_empresa>',
     'Prezado <NOME_VENDEDOR> da <RAZAO_SOCIAL_FORNECEDOR>: segue <LISTA_ANEXO>. <NOME_COMPRADOR> <E_MAIL_COMPRADOR> <ENDERECO_EMPRESA> <FONE_EMPRESA> <NUMERO_ORDEM_COMPRA>'),
    (802, 2, 'WEB', 'Convite web <NUMERO_PROCESSO>',
     'Acesse <LINK_COTACAO> - <RAZAO_SOCIAL_FORNECEDOR>');
INSERT INTO orbeq_mat.material (codigo_material, nome, codigo_familia, codigo_grupo,
                                codigo_unidade_medida)
SELECT k, 'PRODUTO ' || lpad(CAST(k AS text), 3, '0'), 1, 1, 'UN'
  FROM generate_series(101, 130) k ON CONFLICT DO NOTHING;
INSERT INTO orbeq_mat.material_fornecedor (codigo_material, codigo_fornecedor,
                                           nome_material_fornecedor)
    VALUES (2, 1, 'AAA PARAFUSO DO FORNECEDOR') ON CONFLICT DO NOTHING;
)");
    }

    void SetUp() override
    {
        CotacaoDetalheTeste::SetUp();
        ASSERT_TRUE(temporaria.isValid());
        tmpAnterior = qgetenv("TMPDIR");
        qputenv("TMPDIR", temporaria.path().toLocal8Bit());
        Exec(R"(
TRUNCATE orbeq.notificacao, orbeq.notificacao_anexo;
DELETE FROM orbeq.config_orbeq;
INSERT INTO orbeq.config_orbeq (codigo_pais_empresa) VALUES (1058);
UPDATE orbeq_mat.fornecedor SET forma_envio_cotacao = NULL WHERE codigo_fornecedor <= 4;
DELETE FROM orbeq_rh.funcionario WHERE codigo_funcionario = 7100;
INSERT INTO orbeq_rh.funcionario (codigo_funcionario, nome, username, id_entidade)
    VALUES (7100, 'COMPRADOR', 'COMPRADOR_LISTA', 950);
)");
        Parametros(0, "NULL");
        // Process 1: four open participants; the first has its own delivery place and term.
        NovoProcesso(1, 4);
        Solicitacao(1, 11, 1, "10");
        Solicitacao(1, 12, 1, "5");
        Solicitacao(1, 13, 2, "7");
        Solicitacao(1, 14, 3, "24");
        Exec(R"(
UPDATE orbeq_mat.solicitacao_compra SET observacao = 'ENTREGAR PELA MANHA' WHERE numero_solicitacao = 11;
UPDATE orbeq_mat.solicitacao_compra SET observacao = 'CONFERIR LOTE' WHERE numero_solicitacao = 12;
UPDATE orbeq_mat.solicitacao_compra SET observacao = '   ' WHERE numero_solicitacao = 13;
UPDATE orbeq_mat.cotacao_compra_fornecedor SET prazo_entrega = 10, sequencial_local_entrega = 2
 WHERE id_cotacao_compra_fornecedor = 101;
UPDATE orbeq_mat.cotacao_compra_fornecedor SET prazo_entrega = 5
 WHERE id_cotacao_compra_fornecedor = 102;
)");
        GeraLinhas(1);
        Exec("UPDATE orbeq_mat.cotacao_compra_material SET codigo_unidade_medida = 'CX' "
             "WHERE codigo_material = 3");
        convite = std::make_unique<ConviteCotacao>(nullptr);
    }

    void TearDown() override
    {
        participantes.clear();
        convite.reset();
        // Nothing of the request stays behind, here or in the current folder.
        EXPECT_TRUE(QDir(temporaria.path())
                        .entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden)
                        .isEmpty());
        EXPECT_FALSE(QFileInfo::exists(QStringLiteral("COTACAO.PDF")));
        EXPECT_FALSE(QFileInfo::exists(QStringLiteral("COTACAO.XLS")));
        if (tmpAnterior.isNull())
            qunsetenv("TMPDIR");
        else
            qputenv("TMPDIR", tmpAnterior);
        CotacaoDetalheTeste::TearDown();
    }

    static void Parametros(int utilizaProcessoWeb, const std::string &urlCripto)
    {
        Exec("DELETE FROM orbeq_mat.parametro_materiais WHERE codigo_empresa = 1");
        Exec("INSERT INTO orbeq_mat.parametro_materiais (id_parametro_materiais, codigo_empresa, "
             "utiliza_processo_web, link_cotacao_web, id_auto_texto_cotacao, "
             "id_auto_texto_processo_web, url_criptografia_cotacao, url_processo_web) VALUES "
             "(1, 1, " +
             std::to_string(utilizaProcessoWeb) + ", '" + LinkFixo + "', 801, 802, " + urlCripto +
             ", 'https://portal.exemplo/c/')");
    }

    ProcessoConvite Processo(int utilizaProcessoWeb = 0) const
    {
        ProcessoConvite p;
        p.processoCompra = QStringLiteral("2024/1");
        p.ordemCompra = QStringLiteral("2024/77");
        p.codigoEmpresa = 1;
        p.utilizaProcessoWeb = utilizaProcessoWeb;
        return p;
    }

    // The participant of a slot as the detail form holds it: the form's own statements, its
    // changes written when a row is posted.
    Query &Participante(int ordem)
    {
        auto &q = participantes[ordem];
        if (!q) {
            q = std::make_unique<Query>();
            q->SetDatabaseName(QStringLiteral("Data_Base"));
            q->SQL.SetText(QString::fromUtf8(SqlFornecedor));
            q->SetCachedUpdates(true);
            auto *upd = new UpdateSQL(q.get());
            upd->ModifySQL.SetText(QString::fromUtf8(SqlAlteraFornecedor));
            q->SetUpdateObject(upd);
            q->AfterPost = [](Dataset &d) {
                auto &query = static_cast<Query &>(d);
                query.ApplyUpdates(0);
                query.CommitUpdates();
            };
        }
        q->Close();
        q->ParamByName(QStringLiteral("ano_processo")).SetAsInteger(AnoTeste);
        q->ParamByName(QStringLiteral("numero_processo")).SetAsInteger(1);
        q->ParamByName(QStringLiteral("ordem")).SetAsInteger(ordem);
        q->Open();
        return *q;
    }

    static std::string Enviou(int id)
    {
        return Valor("SELECT enviou_proposta FROM orbeq_mat.cotacao_compra_fornecedor "
                     "WHERE id_cotacao_compra_fornecedor = " +
                     std::to_string(id));
    }
    static int Fila() { return Contagem("SELECT count(*) FROM orbeq.notificacao"); }

    // Sends the queued composer's e-mails as the buyer does.
    void EnviaNoCompositor(TF_Notify &f)
    {
        dialogs->Expect(Message::Confirmation, "Deseja Enviar as Notificações?").Answer(mrYes);
        dialogs->Expect(Message::Warning, "Notificações Geradas com Sucesso!");
        f.btnEnviar->click();
    }

    QTemporaryDir temporaria;
    QByteArray tmpAnterior;
    std::unique_ptr<ConviteCotacao> convite;
    std::map<int, std::unique_ptr<Query>> participantes;
};

// A small portal on 127.0.0.1 answering with a quoted token for the buyer's account.
class PortalTeste {
public:
    PortalTeste()
        : servidor([this](const HttpRequestSeen &pedido) {
              alvo = pedido.target;
              return resposta;
          })
    {
        resposta.body = "\"TK-77.xyz\"";
    }
    std::string Cripto() const { return "'" + servidor.BaseUrl() + "/cripto?id='"; }

    HttpReply resposta;
    std::string alvo;
    LoopbackHttpServer servidor;
};

// The request's lines for a participant: one per material, by product name, with the quotation
// unit's quantity, the supplier's own material name, the requests' observations and the
// participant's own delivery place (without district) over the process's.
TEST_F(ConviteCotacaoTeste, RequestLinesOfAParticipant)
{
    convite->AbreProposta(QStringLiteral("101"));
    Query &p = *convite->Q_Proposta;
    std::vector<QString> produtos;
    for (p.First(); !p.Eof(); p.Next())
        produtos.push_back(p.FieldByName("NOME_PRODUTO")->AsString());
    EXPECT_EQ(produtos,
              (std::vector<QString>{"AAA PARAFUSO DO FORNECEDOR", "MATERIAL A", "MATERIAL C"}));

    const struct {
        int linha;
        const char *campo;
        const char *esperado;
    } casos[] = {
        {0, "CODIGO_MATERIAL", "2"},
        {0, "QUANTIDADE_COMPRA", "7"},
        {0, "OBSERVACAO", ""},
        {1, "QUANTIDADE", "15"},
        {1, "UNIDADE_COMPRA", "UN"},
        {1, "OBSERVACAO", "CONFERIR LOTE / ENTREGAR PELA MANHA"},
        {2, "UNIDADE_COMPRA", "CX"},
        {2, "QUANTIDADE", "24"},
        {2, "QUANTIDADE_COMPRA", "2"},
        {0, "NUMERO_PROCESSO", "2024   /   1"},
        {0, "DESCRICAO_PROCESSO", "PROCESSO 1"},
        {0, "NOME_FORNECEDOR", "1 FORNECEDOR 1 LTDA"},
        {0, "ENDERECO", "RUA DO FORNECEDOR 1"},
        {0, "CGC", "11.222.333/0001-81"},
        {0, "NOME_VENDEDOR", "JOAO"},
        {0, "RAZAO_SOCIAL_EMPRESA", "METALURGICA TESTE LTDA"},
        {0, "ENDERECO_EMPRESA", "RUA DAS INDUSTRIAS 100 - DISTRITO INDUSTRIAL"},
        {0, "MUNICIPIO_EMPRESA", "13000-000   CAMPINAS - SP"},
        {0, "FONE_FAX_EMPRESA", "1932320000  /  1932320001"},
        {0, "CNPJ_IE_EMPRESA", "12.345.678/0001-95   /   244555666"},
        {0, "E_MAIL_COMPRADOR", "compras@metalurgica.com.br"},
        {0, "DESCRICAO_LOCAL", "FILIAL"},
        {0, "ENDERECO_ENTREGA",
         "Endereço de Entrega: RODOVIA 101 KM 5 - Bairro:  - LUQUE CEP: 13020-000"},
        {0, "INSCRICAO_ENTREGA", "CNPJ: 98765432000110 IE: 555444"},
    };
    for (const auto &caso : casos) {
        SCOPED_TRACE(caso.campo);
        p.MoveTo(caso.linha);
        const Field *campo = p.FieldByName(QString::fromLatin1(caso.campo));
        if (IsNumericType(campo->DataType()))
            EXPECT_DOUBLE_EQ(campo->AsFloat(), QString::fromUtf8(caso.esperado).toDouble());
        else
            EXPECT_EQ(campo->AsString(), QString::fromUtf8(caso.esperado));
    }
    const std::string abertura =
        Valor("SELECT to_char(data_abertura + 10, 'DD/MM/YYYY') FROM orbeq_mat.processo_compra "
              "WHERE numero_processo = 1");
    EXPECT_EQ(
        FormatDateTime(QStringLiteral("dd/mm/yyyy"), p.FieldByName("DATA_ENTREGA")->AsDateTime()),
        Q(abertura));

    // A participant without place of its own takes the process's, whole.
    convite->AbreProposta(QStringLiteral("102"));
    EXPECT_EQ(p.FieldByName("DESCRICAO_LOCAL")->AsString(), "ALMOXARIFADO CENTRAL");
    EXPECT_EQ(p.FieldByName("ENDERECO_ENTREGA")->AsString(),
              "Endereço de Entrega: AV CENTRAL 500 - Bairro: CENTRO - CAMPINAS CEP: 13010-000");
    EXPECT_EQ(p.FieldByName("INSCRICAO_ENTREGA")->AsString(), "CNPJ: 12345678000276 IE: 244000111");
    EXPECT_EQ(p.FieldByName("NOME_PRODUTO")->AsString(), "MATERIAL A");
}

// With the company's country 5860 the delivery lines are Spanish and the company lines carry no
// postal code and no state registration.
TEST_F(ConviteCotacaoTeste, SpanishLinesForCountry5860)
{
    Exec("UPDATE orbeq.config_orbeq SET codigo_pais_empresa = 5860");
    convite->AbreProposta(QStringLiteral("102"));
    const Query &p = *convite->Q_Proposta;
    EXPECT_EQ(p.FieldByName("ENDERECO_ENTREGA")->AsString(),
              "Dirección de Entrega: AV CENTRAL 500 - Barrio: CENTRO - CAMPINAS");
    EXPECT_EQ(p.FieldByName("INSCRICAO_ENTREGA")->AsString(), "RUC: 12345678000276");
    EXPECT_EQ(p.FieldByName("MUNICIPIO_EMPRESA")->AsString(), "CAMPINAS - SP");
    EXPECT_EQ(p.FieldByName("CNPJ_IE_EMPRESA")->AsString(), "12.345.678/0001-95");
}

// A process without delivery place yields no line: the request is refused before any file or
// e-mail, and nobody is marked.
TEST_F(ConviteCotacaoTeste, RequestWithoutLinesIsRefused)
{
    Exec("UPDATE orbeq_mat.processo_compra SET sequencial_local_entrega = NULL");
    for (int indice : {teImpresso, teEmail}) {
        SCOPED_TRACE(indice);
        EXPECT_THROW(
            convite->EnviarProposta(Processo(), Participante(2), indice, faPdf, LinkPortal()),
            Exception);
        EXPECT_EQ(Enviou(102), "0");
        EXPECT_EQ(Fila(), 0);
    }
    EXPECT_EQ(Valor("SELECT coalesce(forma_envio_cotacao, '-') FROM orbeq_mat.fornecedor "
                    "WHERE codigo_fornecedor = 2"),
              "-");
}

// The file layout over two pages as a PDF: the group header, the products, an observation shown
// and a blank one hidden, the footer with its date and the page count; and as a spreadsheet, a
// row per product with its quantity as a number.
TEST_F(ConviteCotacaoTeste, FileLayoutAsPdfAndSpreadsheet)
{
    Exec("INSERT INTO orbeq_mat.solicitacao_compra (ano_solicitacao, numero_solicitacao, "
         "codigo_empresa, codigo_material, codigo_unidade_medida, quantidade, data, "
         "codigo_funcionario, ano_processo, numero_processo, observacao) "
         "SELECT 2024, 100 + k, 1, k, 'UN', k, trunc(sysdate()), 7001, 2024, 1, "
         "CASE WHEN k = 101 THEN 'COR AZUL' END FROM generate_series(101, 130) k");
    convite->AbreProposta(QStringLiteral("102"));
    QTemporaryDir pasta;
    const QString pdf = convite->GeraArquivoProposta(pasta.path(), faPdf);
    EXPECT_EQ(QFileInfo(pdf).fileName(), "COTACAO.PDF");
    const QStringList paginas = PdfPages(pdf);
    ASSERT_EQ(paginas.size(), 2);
    const QString tudo = paginas.join(u'\n');
    for (const char *texto :
         {"METALURGICA TESTE LTDA", "Processo Compra:",
          "Solicitamos proposta para fornecimento de materiais abaixo relacionados.",
          "Obs: Devolver sua proposta neste mesmo impresso.", "Fornecedor:", "2 FORNECEDOR 2 LTDA",
          "PRODUTO 101", "PRODUTO 130", "MATERIAL A", "Observação:", "COR AZUL", "UNITÁRIO",
          "INTERNO", "Local de Entrega:", "ALMOXARIFADO CENTRAL", "ORBEQ - Sistemas Corporativos",
          "Emissão:", "Página 1 de 2", "Página 2 de 2"})
        EXPECT_TRUE(tudo.contains(QString::fromUtf8(texto))) << texto;
    EXPECT_TRUE(tudo.contains(QRegularExpression(QStringLiteral("2024\\s+/\\s+1"))));
    // Only the lines with an observation show the caption: material A and product 101.
    EXPECT_EQ(tudo.count(QStringLiteral("Observação:")), 2);
    EXPECT_TRUE(paginas[0].contains(
        QRegularExpression(QStringLiteral("Emissão:\\s+\\d\\d/\\d\\d/\\d{4} \\d{1,2}:\\d\\d"))));

    const QString xls = convite->GeraArquivoProposta(pasta.path(), faExcel);
    EXPECT_EQ(QFileInfo(xls).fileName(), "COTACAO.XLS");
    // Cells by row: each product's row holds its quantity (the material's number) as a number.
    std::map<int, std::vector<SheetCell>> linhas;
    const QRegularExpression referencia(QStringLiteral("^[A-Z]+(\\d+)$"));
    for (const auto &[ref, celula] : ReadSheet(xls))
        linhas[referencia.match(ref).captured(1).toInt()].push_back(celula);
    int produtos = 0;
    for (const auto &[linha, celulas] : linhas) {
        for (const SheetCell &celula : celulas) {
            if (!celula.value.startsWith(QStringLiteral("PRODUTO 1")))
                continue;
            ++produtos;
            const double material = celula.value.mid(8).toDouble();
            EXPECT_TRUE(std::any_of(celulas.begin(), celulas.end(), [&](const SheetCell &c) {
                return c.number && c.value.toDouble() == material;
            })) << celula.value.toStdString();
        }
    }
    EXPECT_EQ(produtos, 30);
}

// The detail band: without observation the caption and memo are hidden and the band is the short
// one; with an observation both print, the memo at its own height.
TEST_F(ConviteCotacaoTeste, ObservationShownOnlyWhenNotBlank)
{
    convite->AbreProposta(QStringLiteral("102"));
    const PageModel modelo = convite->RelatorioArquivo().Produce();
    ASSERT_EQ(modelo.pages.size(), 1u);
    const ModelPage &pagina = modelo.pages[0];
    const auto detalhes = pagina.BandsOf(BandKind::Detail);
    ASSERT_EQ(detalhes.size(), 3u);
    // By product name: material A (observations), B (blank), C (none).
    EXPECT_GT(detalhes[0]->rect.height(), 30);
    EXPECT_DOUBLE_EQ(detalhes[1]->rect.height(), 30);
    EXPECT_DOUBLE_EQ(detalhes[2]->rect.height(), 30);
    const auto memos = pagina.FindAll(QStringLiteral("memObservacao"));
    ASSERT_EQ(memos.size(), 1u);
    EXPECT_EQ(memos[0]->text, "CONFERIR LOTE / ENTREGAR PELA MANHA");
    EXPECT_NEAR(memos[0]->rect.height(), 27, 0.5);
    const auto contagem = pagina.FindAll(QStringLiteral("calcSeq"));
    ASSERT_EQ(contagem.size(), 3u);
    EXPECT_EQ(contagem[2]->text, "3");
    // The file layout has no logo; the printed one has.
    EXPECT_EQ(pagina.Find(QStringLiteral("imgLogotipo")), nullptr);
}

// Every value of the request is printed whole: a delivery address longer than its line wraps
// (its postal code included), a product name that wraps pushes its observation down, and no text
// runs past its place or the margin. Read back from the PDF's text and the laid-out page.
TEST_F(ConviteCotacaoTeste, LongTextsArePrintedWhole)
{
    const QString endereco = QStringLiteral(
        "AVENIDA DOUTOR JOAO BATISTA DE OLIVEIRA FIGUEIREDO NETO 5000 GALPAO 12 BLOCO C");
    const QString produto = QStringLiteral(
        "PARAFUSO SEXTAVADO ACO INOXIDAVEL M12 X 80 ROSCA PARCIAL CLASSE 8.8 COM PORCA E "
        "ARRUELA LISA ZINCADA EMBALAGEM COM CEM UNIDADES");
    Exec("UPDATE orbeq_mat.local_entrega SET endereco = '" + endereco.toStdString() +
         "' WHERE sequencial_local_entrega = 1; UPDATE orbeq_mat.material SET nome = '" +
         produto.toStdString() + "' WHERE codigo_material = 1");
    const auto restaura = qScopeGuard([] {
        Exec("UPDATE orbeq_mat.local_entrega SET endereco = 'AV CENTRAL 500' "
             "WHERE sequencial_local_entrega = 1; UPDATE orbeq_mat.material SET nome = "
             "'PARAFUSO' WHERE codigo_material = 1");
    });
    convite->AbreProposta(QStringLiteral("102"));
    Report &relatorio = convite->RelatorioArquivo();

    const PageModel modelo = relatorio.Produce();
    ASSERT_EQ(modelo.pages.size(), 1u);
    const ModelPage &pagina = modelo.pages[0];
    const qreal margemDireita = relatorio.page.LeftMargin() + relatorio.page.ContentWidth();
    for (const PlacedItem &item : pagina.items) {
        if (item.kind != PlacedItem::Kind::Text || item.text.isEmpty())
            continue;
        EXPECT_LE(item.rect.right(), margemDireita + 0.5) << item.name.toStdString();
        EXPECT_TRUE(item.wordWrap || TextWidth(item.font, item.text) <= item.rect.width() + 0.5)
            << item.name.toStdString() << " is cut: " << item.text.toStdString();
    }
    const PlacedItem *nome = nullptr;
    for (const PlacedItem *item : pagina.FindAll(QStringLiteral("txtNomeProduto")))
        if (item->text == produto)
            nome = item;
    ASSERT_NE(nome, nullptr);
    const auto rotulos = pagina.FindAll(QStringLiteral("lblObservacao"));
    ASSERT_EQ(rotulos.size(), 1u);
    EXPECT_GT(nome->rect.height(), 30) << "the name takes several lines";
    EXPECT_GE(rotulos[0]->rect.top(), nome->rect.bottom()) << "the observation is below the name";
    const PlacedItem *entrega = pagina.Find(QStringLiteral("txtEnderecoEntrega"));
    const PlacedItem *inscricao = pagina.Find(QStringLiteral("txtInscricaoEntrega"));
    ASSERT_NE(entrega, nullptr);
    ASSERT_NE(inscricao, nullptr);
    EXPECT_GE(inscricao->rect.top(), entrega->rect.bottom());

    QTemporaryDir pasta;
    relatorio.device = ReportDevice::PdfFile;
    relatorio.fileName = pasta.filePath(QStringLiteral("COTACAO.PDF"));
    ASSERT_TRUE(relatorio.Print());
    const QStringList paginas = PdfPages(relatorio.fileName);
    ASSERT_EQ(paginas.size(), 1);
    const QString texto = paginas[0].simplified();
    for (const QString &palavra :
         (endereco + QStringLiteral(" CEP: 13010-000 ") + produto).split(u' ', Qt::SkipEmptyParts))
        EXPECT_TRUE(texto.contains(palavra)) << palavra.toStdString();
    EXPECT_TRUE(texto.contains(QStringLiteral("CEP: 13010-000")));
}

// Sending one participant's request, each way, with the composer driven as the buyer does.
TEST_F(ConviteCotacaoTeste, EMailWithTheRequestAttached)
{
    const struct {
        const char *rotulo;
        int formato;
        const char *arquivo;
        const char *inicio; // the file's first bytes
    } casos[] = {
        {"pdf", faPdf, "COTACAO.PDF", "%PDF"},
        {"excel", faExcel, "COTACAO.XLS", "PK"},
    };
    for (const auto &caso : casos) {
        SCOPED_TRACE(caso.rotulo);
        Exec("TRUNCATE orbeq.notificacao, orbeq.notificacao_anexo; "
             "UPDATE orbeq_mat.cotacao_compra_fornecedor SET enviou_proposta = 0");
        convite->AbreDadosEmpresa(1);
        QByteArray conteudo;
        dialogs->ExpectModal<TF_Notify>([&](TF_Notify &f) {
            ASSERT_EQ(f.Anexos().size(), 1u);
            const TAnexo &anexo = *f.Anexos()[0];
            EXPECT_EQ(anexo.nomeArquivo, caso.arquivo);
            EXPECT_EQ(anexo.idEntidade, 0);
            EXPECT_FALSE(anexo.tamanhoArquivo.isEmpty());
            // The file lies in a private folder of its own, not in the current one.
            const QFileInfo info(anexo.caminhoArquivo);
            EXPECT_EQ(info.fileName(), caso.arquivo);
            EXPECT_TRUE(info.absolutePath().startsWith(temporaria.path()));
            EXPECT_EQ(QFileInfo(info.absolutePath()).permissions() & 0x0077, 0);
            QFile arquivo(anexo.caminhoArquivo);
            ASSERT_TRUE(arquivo.open(QIODevice::ReadOnly));
            conteudo = arquivo.readAll();
            EXPECT_TRUE(conteudo.startsWith(caso.inicio));
            EXPECT_EQ(f.edtAssunto->text(), "Cotação <NUMERO_PROCESSO> - <razao_social_empresa>");
            EnviaNoCompositor(f);
        });
        EXPECT_TRUE(convite->EnviarProposta(Processo(), Participante(2), teEmail, caso.formato,
                                            LinkPortal()));
        dialogs->Verify();
        EXPECT_EQ(Enviou(102), "1");
        const auto fila = SuiteDatabase::Get().Admin().Rows(
            "SELECT n.assunto, n.mensagem, n.destinatario, n.tabela, n.id_processo_notificacao, "
            "a.nome_arquivo, a.anexo = decode('" +
            std::string(conteudo.toHex().constData()) +
            "', 'hex') FROM orbeq.notificacao n JOIN orbeq.notificacao_anexo a "
            "ON a.id_notificacao = n.id_notificacao");
        ASSERT_EQ(fila.size(), 1u);
        EXPECT_EQ(fila[0][0], "Cotação 2024/1 - METALURGICA TESTE LTDA");
        EXPECT_EQ(fila[0][1], std::string("Prezado  da FORNECEDOR 2 LTDA: segue ") + caso.arquivo +
                                  ". COMPRADOR DA COTACAO compras@metalurgica.com.br RUA DAS "
                                  "INDUSTRIAS 100 1932320000 2024/77");
        EXPECT_EQ(fila[0][2], "vendas952@fornecedor.com.br");
        EXPECT_EQ(fila[0][3], "ORBEQ_MAT.PROCESSO_COMPRA");
        EXPECT_EQ(fila[0][4], "2");
        EXPECT_EQ(fila[0][5], caso.arquivo);
        EXPECT_EQ(fila[0][6], "t");
    }
}

// The composer closed without sending, or a refused send: nothing queued, nobody marked.
TEST_F(ConviteCotacaoTeste, ComposerClosedWithoutSendingMarksNobody)
{
    dialogs->ExpectModal<TF_Notify>([](TF_Notify &f) { f.Close(); });
    EXPECT_FALSE(
        convite->EnviarProposta(Processo(), Participante(2), teEmail, faPdf, LinkPortal()));
    dialogs->ExpectModal<TF_Notify>([&](TF_Notify &f) {
        f.edtAssunto->clear();
        dialogs->Expect(Message::Confirmation, "Deseja Enviar as Notificações?").Answer(mrYes);
        dialogs->Expect(
            Message::Warning,
            "É Necessário Informar o Assunto para a Entidade: 952 - FORNECEDOR 2 LTDA!");
        f.btnEnviar->click();
        f.Close();
    });
    EXPECT_FALSE(
        convite->EnviarProposta(Processo(), Participante(2), teEmail, faPdf, LinkPortal()));
    dialogs->Verify();
    EXPECT_EQ(Fila(), 0);
    EXPECT_EQ(Enviou(102), "0");
}

// Printing shows the printed layout in the preview, stores 'F' as the supplier's sending form
// and marks the participant; the logo is read once in the object's life.
TEST_F(ConviteCotacaoTeste, PrintedRequestMarksTheParticipant)
{
    int logos = 0;
    const RotinaLogotipo anterior = InstalaRotinaLogotipo([&logos] {
        ++logos;
        auto logo = std::make_unique<QImage>(20, 10, QImage::Format_RGB32);
        logo->fill(Qt::red);
        return logo;
    });
    const auto restaura = qScopeGuard([&] { InstalaRotinaLogotipo(anterior); });
    for (int vez = 0; vez < 2; ++vez) {
        dialogs->ExpectModal<TF_Preview>([&](TF_Preview &f) {
            EXPECT_EQ(f.windowTitle(), "Visualização");
            f.NumEdit1Enter();
            EXPECT_TRUE(f.Executed);
            f.B_Sair->click();
        });
        EXPECT_EQ(
            convite->EnviarProposta(Processo(), Participante(1), teImpresso, faPdf, LinkPortal()),
            vez == 0);
        dialogs->Verify();
    }
    EXPECT_EQ(logos, 1);
    EXPECT_EQ(Enviou(101), "1");
    EXPECT_EQ(Valor("SELECT forma_envio_cotacao FROM orbeq_mat.fornecedor "
                    "WHERE codigo_fornecedor = 1"),
              "F");
    EXPECT_EQ(Fila(), 0);
    const PageModel impresso = convite->RelatorioImpresso().Produce();
    ASSERT_FALSE(impresso.pages.empty());
    const PlacedItem *logo = impresso.pages[0].Find(QStringLiteral("imgLogotipo"));
    ASSERT_NE(logo, nullptr);
    EXPECT_EQ(logo->image.pixelColor(0, 0), QColor(Qt::red));
}

// Web: with the web process in use the link comes from the portal (its process address plus the
// token); a failing portal or an answer without token gives the portal message and nothing is
// queued or marked; with the switch off the company's fixed link goes out.
TEST_F(ConviteCotacaoTeste, WebInvitationThroughThePortal)
{
    PortalTeste portal;
    Parametros(1, portal.Cripto());
    qputenv("VEX_PORTAL_USUARIO", PortalUsuario);
    qputenv("VEX_PORTAL_SENHA", PortalSenha);
    qputenv("VEX_PORTAL_ARQUIVO", "/nonexistent/portal.ini");
    const auto limpa = qScopeGuard([] {
        qunsetenv("VEX_PORTAL_USUARIO");
        qunsetenv("VEX_PORTAL_SENHA");
        qunsetenv("VEX_PORTAL_ARQUIVO");
    });
    AbreLista();
    VaiPara(1);
    ASSERT_FALSE(HasFatalFailure());
    const LinkPortal link = LinkDaLista(*lista);
    const ProcessoConvite processo = ProcessoDaLista(*lista, 1);
    EXPECT_EQ(processo.processoCompra, "2024/1");
    EXPECT_EQ(processo.codigoEmpresa, 1);

    const struct {
        const char *rotulo;
        HttpReply resposta;
    } falhas[] = {
        {"server error", HttpReply{503, "indisponivel", {}, 0}},
        {"two characters", HttpReply{200, "\"\"", {}, 0}},
    };
    for (const auto &falha : falhas) {
        SCOPED_TRACE(falha.rotulo);
        portal.resposta = falha.resposta;
        try {
            convite->EnviarProposta(processo, Participante(3), teWeb, faPdf, link);
            ADD_FAILURE() << "the send did not fail";
        } catch (const Exception &erro) {
            EXPECT_EQ(erro.Message(),
                      "Erro ao comunicar com o servidor referente ao Processo WEB!");
        }
        EXPECT_EQ(Fila(), 0);
        EXPECT_EQ(Enviou(103), "0");
    }
    // A callback that gives no link at all ends the same way.
    EXPECT_THROW(convite->EnviarProposta(processo, Participante(3), teWeb, faPdf,
                                         [](const QString &) { return QString(); }),
                 Exception);

    portal.resposta = HttpReply{200, "\"TK-77.xyz\"", {}, 0};
    dialogs->ExpectModal<TF_Notify>([&](TF_Notify &f) {
        EXPECT_TRUE(f.Anexos().empty());
        EXPECT_EQ(f.edtAssunto->text(), "Convite web <NUMERO_PROCESSO>");
        EnviaNoCompositor(f);
    });
    EXPECT_TRUE(convite->EnviarProposta(processo, Participante(3), teWeb, faPdf, link));
    dialogs->Verify();
    EXPECT_EQ(portal.alvo, "/cripto?id=103");
    EXPECT_EQ(Valor("SELECT mensagem FROM orbeq.notificacao"),
              "Acesse https://portal.exemplo/c/TK-77.xyz - FORN 3");
    EXPECT_EQ(Enviou(103), "1");

    // With the switch off, a participant still of type web gets the company's fixed link and
    // the quotation template; the portal is not asked.
    Exec("TRUNCATE orbeq.notificacao, orbeq.notificacao_anexo");
    const int pedidos = portal.servidor.RequestCount();
    ProcessoConvite semWeb = processo;
    semWeb.utilizaProcessoWeb = 0;
    dialogs->ExpectModal<TF_Notify>([&](TF_Notify &f) {
        EXPECT_EQ(f.edtAssunto->text(), "Cotação <NUMERO_PROCESSO> - <razao_social_empresa>");
        f.meMensagens->setPlainText(QStringLiteral("Link: <link_cotacao>"));
        EnviaNoCompositor(f);
    });
    EXPECT_TRUE(convite->EnviarProposta(semWeb, Participante(4), teWeb, faPdf, link));
    dialogs->Verify();
    EXPECT_EQ(portal.servidor.RequestCount(), pedidos);
    EXPECT_EQ(Valor("SELECT mensagem FROM orbeq.notificacao"), std::string("Link: ") + LinkFixo);
}

// A user who is not an employee: the buyer's and company's tags are empty and no template is
// set.
TEST_F(ConviteCotacaoTeste, UserWithoutEmployeeRow)
{
    Exec("DELETE FROM orbeq_rh.funcionario WHERE codigo_funcionario = 7100");
    dialogs->ExpectModal<TF_Notify>([&](TF_Notify &f) {
        EXPECT_TRUE(f.edtAssunto->text().isEmpty());
        EXPECT_TRUE(f.meMensagens->toPlainText().isEmpty());
        f.edtAssunto->setText(QStringLiteral("Cotação"));
        f.meMensagens->setPlainText(QStringLiteral(
            "[<NOME_COMPRADOR>][<RAZAO_SOCIAL_EMPRESA>][<LINK_COTACAO>][<NOME_VENDEDOR>]"));
        EnviaNoCompositor(f);
    });
    EXPECT_TRUE(
        convite->EnviarProposta(Processo(), Participante(1), teEmail, faExcel, LinkPortal()));
    dialogs->Verify();
    EXPECT_EQ(Valor("SELECT mensagem FROM orbeq.notificacao"), "[][][][JOAO]");
}

// A request file that cannot be written goes to the error form: nothing queued or marked.
TEST_F(ConviteCotacaoTeste, RequestThatCannotBeWritten)
{
    // No folder can be made under /proc, whoever runs the test.
    qputenv("TMPDIR", "/proc");
    EXPECT_THROW(convite->EnviarProposta(Processo(), Participante(2), teEmail, faPdf, LinkPortal()),
                 Exception);
    EXPECT_EQ(Fila(), 0);
    EXPECT_EQ(Enviou(102), "0");
    // Written into a folder that is not there, the report fails.
    convite->AbreProposta(QStringLiteral("102"));
    for (int formato : {faPdf, faExcel})
        EXPECT_ANY_THROW(convite->GeraArquivoProposta(
            QDir(temporaria.path()).filePath(QStringLiteral("nao-existe")), formato));
}

// "Enviar Convites": the open e-mail and web participants in one composer run without
// attachment, the link tag last, nobody marked; with only printed or closed ones, the warning.
TEST_F(ConviteCotacaoTeste, InvitingEveryOpenParticipant)
{
    Exec("UPDATE orbeq_mat.cotacao_compra_fornecedor SET encerrada = 1 "
         "WHERE id_cotacao_compra_fornecedor = 104");
    std::vector<ParticipanteConvite> todos = {
        LeParticipante(Participante(1), teEmail, faExcel),
        LeParticipante(Participante(2), teWeb, faPdf),
        LeParticipante(Participante(3), teImpresso, faPdf),
        LeParticipante(Participante(4), teEmail, faPdf),
        ParticipanteConvite{}, // a slot without row
    };
    dialogs->ExpectModal<TF_Notify>([&](TF_Notify &f) {
        EXPECT_TRUE(f.Anexos().empty());
        EXPECT_EQ(f.qryDestinatario->RecordCount(), 2);
        EnviaNoCompositor(f);
    });
    convite->EnviarConvites(Processo(), todos, LinkPortal());
    dialogs->Verify();
    const auto fila = SuiteDatabase::Get().Admin().Rows(
        "SELECT destinatario, mensagem FROM orbeq.notificacao ORDER BY destinatario");
    ASSERT_EQ(fila.size(), 2u);
    EXPECT_EQ(fila[0][0], "vendas951@fornecedor.com.br");
    EXPECT_EQ(fila[1][0], "vendas952@fornecedor.com.br");
    EXPECT_EQ(fila[1][1],
              "Prezado  da FORNECEDOR 2 LTDA: segue <LISTA_ANEXO>. COMPRADOR DA COTACAO "
              "compras@metalurgica.com.br RUA DAS INDUSTRIAS 100 1932320000 2024/77");
    EXPECT_EQ(Contagem("SELECT count(*) FROM orbeq.notificacao_anexo"), 0);
    for (int id : {101, 102, 103, 104})
        EXPECT_EQ(Enviou(id), "0");

    const std::vector<std::vector<ParticipanteConvite>> semConvidados = {
        {LeParticipante(Participante(3), teImpresso, faPdf)},
        {LeParticipante(Participante(4), teEmail, faPdf),
         LeParticipante(Participante(4), teWeb, faPdf)},
    };
    for (const auto &lista : semConvidados) {
        dialogs->Expect(Message::Warning, "ATENÇÃO: Não existe(m) Fornecedor(es) Selecionado(s).");
        convite->EnviarConvites(Processo(), lista, LinkPortal());
        dialogs->Verify();
    }
    EXPECT_EQ(Fila(), 2);
}

// The portal link's place among the tags: second for one participant, last in the bulk
// invitation. A later tag also replaces what an earlier tag's value brought, so a link carrying
// "<NOME_VENDEDOR>" shows the seller's name only when the link came first.
TEST_F(ConviteCotacaoTeste, BulkTagsPutTheLinkLast)
{
    Parametros(1, "NULL");
    std::vector<QString> pedidos;
    const LinkPortal link = [&pedidos](const QString &id) {
        pedidos.push_back(id);
        return QStringLiteral("https://portal.exemplo/c/<NOME_VENDEDOR>");
    };
    const auto corpoDoLink = [&](TF_Notify &f) {
        f.meMensagens->setPlainText(QStringLiteral("<LINK_COTACAO>"));
        EnviaNoCompositor(f);
    };
    dialogs->ExpectModal<TF_Notify>(corpoDoLink);
    EXPECT_TRUE(convite->EnviarProposta(Processo(1), Participante(1), teWeb, faPdf, link));
    dialogs->ExpectModal<TF_Notify>(corpoDoLink);
    convite->EnviarConvites(Processo(1), {LeParticipante(Participante(1), teWeb, faPdf)}, link);
    dialogs->Verify();
    EXPECT_EQ(pedidos, (std::vector<QString>{"101", "101"}));
    EXPECT_EQ(
        SuiteDatabase::Get().Admin().Rows(
            "SELECT mensagem FROM orbeq.notificacao ORDER BY id_notificacao"),
        (std::vector<std::vector<std::string>>{{"https://portal.exemplo/c/JOAO"},
                                               {"https://portal.exemplo/c/<NOME_VENDEDOR>"}}));
}

// The sending type table: the items by the web switch, the stored letters, and what the send
// button, the payment conditions button and the format box show.
TEST(TipoEnvioProposta, TableDrivesTheSlotsWidgets)
{
    EXPECT_EQ(ItensTipoEnvio(0), (QStringList{"Impresso", "E-Mail"}));
    EXPECT_EQ(ItensTipoEnvio(2), (QStringList{"Impresso", "E-Mail", "Web"}));
    EXPECT_EQ(ItensTipoEnvioModelo(), (QStringList{"Fax", "E-Mail", "Web"}));
    EXPECT_EQ(ItensFormatoAnexo(), (QStringList{"PDF", "Excel"}));

    const struct {
        const char *tipo;
        int web;
        std::optional<int> indice;
    } escolhas[] = {
        {"E", 0, teEmail}, {"EMAIL", 1, teEmail}, {"I", 1, teImpresso},   {"W", 1, teWeb},
        {"W", 0, teEmail}, {"W", 2, teEmail},     {"F", 1, std::nullopt}, {"", 1, std::nullopt},
    };
    for (const auto &e : escolhas)
        EXPECT_EQ(IndiceTipoEnvio(QString::fromLatin1(e.tipo), e.web), e.indice)
            << e.tipo << " " << e.web;

    QPushButton enviar;
    QPushButton condicao;
    QComboBox formato;
    const struct {
        int indice;
        char letra;
        const char *legenda;
        const char *dica;
        bool condicao;
        bool formato;
    } tipos[] = {
        {teImpresso, 'I', "Imprimir Proposta", "Imprimir a Proposta Compra", true, false},
        {teEmail, 'E', "Enviar Proposta", "Enviar por E-mail a Proposta Compra", true, true},
        {teWeb, 'W', "Enviar Convite", "Enviar Convite por E-mail da Proposta Compra", false,
         false},
    };
    for (const auto &t : tipos) {
        SCOPED_TRACE(t.legenda);
        AplicaTipoEnvio(t.indice, &enviar, &condicao, &formato);
        EXPECT_EQ(TipoEnvioDoIndice(t.indice)->formatoEnvio, QLatin1Char(t.letra));
        EXPECT_EQ(enviar.text(), t.legenda);
        EXPECT_EQ(enviar.toolTip(), t.dica);
        EXPECT_FALSE(enviar.icon().isNull());
        EXPECT_EQ(!condicao.isHidden(), t.condicao);
        EXPECT_EQ(!formato.isHidden(), t.formato);
    }
    // No item chosen: nothing changes.
    AplicaTipoEnvio(-1, &enviar, &condicao, &formato);
    EXPECT_EQ(enviar.text(), "Enviar Convite");
    EXPECT_EQ(TipoEnvioDoIndice(3), nullptr);
}

// The form's pictures are read once per type and kept: a button given the type again shows the
// same picture, each type its own.
TEST(TipoEnvioProposta, PicturesReadOncePerType)
{
    FigurasTipoEnvio figuras;
    QPushButton enviar;
    for (int indice : {teImpresso, teEmail, teWeb}) {
        SCOPED_TRACE(indice);
        const QIcon figura = figuras.Figura(indice);
        ASSERT_FALSE(figura.isNull());
        EXPECT_EQ(figuras.Figura(indice).cacheKey(), figura.cacheKey());
        AplicaTipoEnvio(indice, &enviar, nullptr, nullptr, &figuras);
        EXPECT_EQ(enviar.icon().cacheKey(), figura.cacheKey());
    }
    EXPECT_NE(figuras.Figura(teImpresso).cacheKey(), figuras.Figura(teWeb).cacheKey());
}

} // namespace
