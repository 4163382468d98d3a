/*
 * Sets up the purchase process list: companies and delivery places are written once per suite,
 * while the process tables, the buyer's session and its login parameters are renewed before each
 * test. A test describes processes as ProcessoTeste values, which InsereProcesso turns into rows
 * through the admin connection. It then opens the list with AbreLista, and the helpers that
 * filter, read or move the list work through the pointer this sets. Rows written after the list
 * has loaded need a refresh, such as the one MarcaSomente ends with.
 */
#include "tests/purchasing/comum/cotacao_compra_fixture.h"

#include "platform/db/database.h"
#include "platform/db/field.h"
#include "platform/db/query.h"
#include "platform/ui/application.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QSignalBlocker>

namespace vex::test {

namespace {

std::string Numero(long long valor)
{
    return std::to_string(valor);
}

} // namespace

void CotacaoCompraTeste::SetUpTestSuite()
{
    SuiteDatabase &banco = SuiteDatabase::Get();
    banco.EnsureLoginUser(CompradorLista);
    banco.Admin().Exec(R"(
INSERT INTO orbeq_fis.empresa (codigo_empresa, razao_social) VALUES
    (1, 'METALURGICA TESTE LTDA'), (2, 'ALIMENTOS TESTE S.A.'), (3, 'EMPRESA SEM PERMISSAO')
    ON CONFLICT DO NOTHING;
INSERT INTO orbeq_mat.local_entrega (sequencial_local_entrega, descricao_local, local_default)
    VALUES
    (1, 'ALMOXARIFADO CENTRAL', 1), (2, 'FILIAL', 0)
    ON CONFLICT DO NOTHING;
)");
    // Company 3 exists but gets no row here, so tests have a company this buyer may not use.
    banco.Admin().Exec(std::string("INSERT INTO orbeq.empresa_usuario (username, codigo_empresa) "
                                   "VALUES ('") +
                       CompradorLista + "', 1), ('" + CompradorLista +
                       "', 2) ON CONFLICT DO NOTHING");
}

void CotacaoCompraTeste::SetUp()
{
    Connection &admin = SuiteDatabase::Get().Admin();
    // CASCADE also empties the tables whose foreign keys point to these. The sequences go on from
    // 5001, so numbers given by hand up to 5000 don't meet generated ones.
    admin.Exec(R"(
TRUNCATE orbeq_mat.processo_compra, orbeq_mat.cotacao_compra, orbeq_mat.cotacao_compra_fornecedor,
         orbeq_mat.cotacao_compra_material, orbeq_mat.cotacao_compra_forma_pagar,
         orbeq_mat.hist_alt_cotacao_compra, orbeq_mat.ordem_compra, orbeq_mat.item_compra,
         orbeq_mat.ordem_compra_entregue, orbeq_mat.solicitacao_compra,
         orbeq_mat.pagamento_compra, orbeq_mat.participante_compra,
         orbeq_mat.parametro_materiais CASCADE;
SELECT setval('orbeq_mat.sq_numero_processo_compra', 5000);
SELECT setval('orbeq_mat.sq_cotacao_compra', 5000);
)");
    admin.Exec(std::string("DELETE FROM orbeq.direito_usuario WHERE username = '") +
               CompradorLista + "'");
    sessao = std::make_unique<SessaoDaBiblioteca>(CompradorLista);
    // The login the host hands over, which screens with a connection of their own copy.
    vex::platform::StringList &parametros = sessao->Database().Params;
    // Parameters already in the session are dropped, so the list holds just the ones built below.
    parametros.Clear();
    // Turns the connection string into one parameter per pair: user='X' becomes USER NAME=X, while
    // port='5432' keeps its name and becomes port=5432. Splitting on spaces means that no value
    // may contain one.
    for (const QString &par : QString::fromStdString(SuiteDatabase::Get().ConnInfo(CompradorLista))
                                  .split(u' ', Qt::SkipEmptyParts)) {
        const QString nome = par.section(u'=', 0, 0);
        // Takes everything after the first equals sign, so a value that has one itself stays
        // whole.
        QString valor = par.section(u'=', 1);
        valor.remove(u'\'');
        if (nome != QLatin1String("application_name"))
            parametros.Add((nome == QLatin1String("user") ? QStringLiteral("USER NAME") : nome) +
                           u'=' + valor);
    }
    // Run on the session's own connection, since the admin connection is a different server
    // session. Company 1 is also the default of ProcessoTeste.
    sessao->Conexao().Exec("CALL pkg_orbeq.set_empresa(1)");
    dialogs = std::make_unique<vex::platform::ScriptedDialogs>();
    // The handler captures this fixture and is cleared in TearDown, before the error list it fills
    // is destroyed.
    vex::platform::Application::Instance().SetOnException(
        [this](QObject *, const std::exception &erro) {
            erros << vex::platform::ExceptionMessage(erro);
        });
}

void CotacaoCompraTeste::TearDown()
{
    // The list is freed while the session it was opened on still exists.
    if (lista)
        lista->Free();
    lista = nullptr;
    dialogs.reset();
    vex::platform::Application::Instance().ClearOnException();
    vex::platform::Application::Instance().Language().SetActiveLanguage(
        vex::platform::LangDispatcher::Portuguese);
    sessao.reset();
}

// Gathers all rows into one SQL text, parents before children, and sends it in a single Exec. The
// quotation takes the process number as its id, which the participants and the date history then
// refer to. Fields that ProcessoTeste and OrdemTeste hold as SQL literals go in as they are, so a
// text among them brings its own quotes.
void CotacaoCompraTeste::InsereProcesso(const ProcessoTeste &p)
{
    const std::string ano = Numero(AnoTeste);
    const std::string numero = Numero(p.numero);
    std::string sql =
        "INSERT INTO orbeq_mat.processo_compra (ano_processo, numero_processo, data_abertura, "
        "descricao, situacao, codigo_usuario, codigo_empresa, sequencial_local_entrega) VALUES (" +
        ano + ", " + numero + ", trunc(sysdate()) - " + Numero(p.diasAbertura) + ", 'PROCESSO " +
        numero + "', " + p.situacao + ", '" + p.usuario + "', " + Numero(p.empresa) + ", 1);\n" +
        "INSERT INTO orbeq_mat.cotacao_compra VALUES (" + numero + ", " + ano + ", " + numero +
        ");\n";
    for (size_t k = 0; k < p.ordens.size(); ++k) {
        const OrdemTeste &o = p.ordens[k];
        // Process 12 gets orders 121, 122 and so on; an eleventh order would take 131, the first
        // number of process 13.
        const std::string ordem = Numero(p.numero * 10LL + static_cast<long long>(k) + 1);
        sql += "INSERT INTO orbeq_mat.ordem_compra (ano_ordem_compra, numero_ordem_compra, "
               "sequencial_ordem_compra, codigo_empresa, codigo_fornecedor, ano_processo, "
               "numero_processo, aprovado, enviada, previsao_entrega, data_baixa) VALUES (" +
               ano + ", " + ordem + ", " + ordem + ", " + Numero(p.empresa) + ", 1, " + ano + ", " +
               numero + ", " + o.aprovado + ", " + Numero(o.enviada) + ", " + o.previsao + ", " +
               (o.baixada ? "trunc(sysdate()) - 1" : "NULL") + ");\n";
        // The item id is the order number with the index written after it, not added: the third
        // item of order 121 is 1212. This keeps ids apart for up to ten items an order. The
        // material code is the index plus one.
        for (size_t i = 0; i < o.itens.size(); ++i) {
            sql += "INSERT INTO orbeq_mat.item_compra (id_item_compra, ano_ordem_compra, "
                   "numero_ordem_compra, codigo_material, quantidade, quantidade_recebida) "
                   "VALUES (" +
                   ordem + Numero(static_cast<long long>(i)) + ", " + ano + ", " + ordem + ", " +
                   Numero(static_cast<long long>(i) + 1) + ", " + o.itens[i].quantidade + ", " +
                   o.itens[i].recebida + ");\n";
        }
        if (o.entregue)
            sql += "INSERT INTO orbeq_mat.ordem_compra_entregue VALUES (" + ano + ", " + ordem +
                   ", 1);\n";
    }
    // Suppliers 1 to participantes take part, and the first encerrados of them are closed. For
    // process 12 with three participants and two closed, the ids are 1201 to 1203 and the closed
    // flags 1, 1, 0.
    for (int k = 1; k <= p.participantes; ++k) {
        sql += "INSERT INTO orbeq_mat.cotacao_compra_fornecedor (id_cotacao_compra_fornecedor, "
               "id_cotacao_compra, codigo_fornecedor, ordem, encerrada) VALUES (" +
               Numero(p.numero * 100LL + k) + ", " + numero + ", " + Numero(k) + ", " + Numero(k) +
               ", " + (k <= p.encerrados ? "1" : "0") + ");\n";
    }
    // Each change starts from the value the one before ended on: the first, nine days ago, goes
    // from 5 to 10, the second, eight days ago, from 10 to 15. The tenth falls on today, and later
    // ones would lie in the future.
    for (int k = 1; k <= p.alteracoesDatas; ++k) {
        sql += "INSERT INTO orbeq_mat.hist_alt_cotacao_compra (id_cotacao_compra, data_alteracao, "
               "usuario, nome_campo, valor_anterior, valor_atual) VALUES (" +
               numero + ", trunc(sysdate()) - " + Numero(10 - k) +
               ", 'COMPRADOR', "
               "'PRAZO_ENTREGA', '" +
               Numero(k * 5) + "', '" + Numero(k * 5 + 5) + "');\n";
    }
    SuiteDatabase::Get().Admin().Exec(sql);
}

TF_CotacaoCompra &CotacaoCompraTeste::AbreLista()
{
    lista = vex::platform::CreateForm<TF_CotacaoCompra>();
    lista->Show();
    return *lista;
}

void CotacaoCompraTeste::MarcaSomente(const QStringList &caixas)
{
    for (QCheckBox *caixa : lista->GroupBox1->findChildren<QCheckBox *>()) {
        // Keeps the boxes' own signals from refreshing the list at each tick, so the list is read
        // once, with the final set. A name matching no box has no effect, and an empty list
        // unticks them all.
        const QSignalBlocker semLocaliza(caixa);
        caixa->setChecked(caixas.contains(caixa->objectName()));
    }
    lista->B_LocalizaClick();
}

std::vector<int> CotacaoCompraTeste::NumerosListados()
{
    std::vector<int> numeros;
    vex::platform::Query *q = lista->Q_Maintable;
    const vex::platform::Field *campo = q->FieldByName(QStringLiteral("NUMERO_PROCESSO"));
    for (int linha = 0; linha < q->RecordCount(); ++linha)
        numeros.push_back(static_cast<int>(q->ValueAt(linha, campo).AsInteger()));
    return numeros;
}

QString CotacaoCompraTeste::ValorNaLista(int numero, const char *campo)
{
    vex::platform::Query *q = lista->Q_Maintable;
    // The number alone identifies the process because InsereProcesso gives them all the same year.
    const vex::platform::Variant resultado =
        q->Lookup(QStringLiteral("NUMERO_PROCESSO"), {vex::platform::Variant(numero)},
                  QString::fromLatin1(campo));
    return resultado.AsString();
}

void CotacaoCompraTeste::VaiPara(int numero)
{
    // A failed ASSERT leaves only this helper; the test goes on unless it checks for a fatal
    // failure itself.
    ASSERT_TRUE(lista->Q_Maintable->Locate(QStringLiteral("NUMERO_PROCESSO"),
                                           vex::platform::Variant(numero)));
}

std::string CotacaoCompraTeste::Valor(const std::string &sql)
{
    return SuiteDatabase::Get().Admin().Value(sql);
}

int CotacaoCompraTeste::Contagem(const std::string &sql)
{
    // The query must give a number: stoi throws on an empty or non-numeric text.
    return std::stoi(Valor(sql));
}

} // namespace vex::test
