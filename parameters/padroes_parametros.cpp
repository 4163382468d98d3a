/*
 * Gives a newly inserted parameters row its key and starting values, written straight into the
 * dataset's fields; nothing is posted here. PreencheNovosParametros does the writing, and the
 * message functions build the e-mail bodies that it stores beside the subject constants. The marks
 * in angle brackets, numero_processo among them, go into the row as they stand and are not filled
 * in here.
 */
#include "parameters/padroes_parametros.h"

#include "core/routines/u_orbeq.h"
#include "platform/db/dataset.h"
#include "platform/db/field.h"

#include <QStringList>

using namespace vex::platform;

const char *const AssuntoMailCotacao =
    "Referente ao Pedido de Cotação do Processo de Compra <numero_processo>";
const char *const AssuntoWebCotacao =
    "Referente ao Convite de Cotação do Processo de Compra <numero_processo>";
const char *const AssuntoMailOrdemCompra = "Referente ao Processo de Compra <numero_processo>";

namespace {

// Each entry becomes one line and an empty entry a blank one: an empty string followed by "Prezado
// Fornecedor" gives "\r\nPrezado Fornecedor\r\n".
QString Linhas(const QStringList &linhas)
{
    QString corpo;
    for (const QString &linha : linhas)
        corpo += linha + QStringLiteral("\r\n");
    return corpo;
}

// The column name is read as Latin-1, which suits the plain ASCII names used below; values with
// accents go through texto or arrive as QString.
void Define(Dataset &linha, const char *coluna, const Variant &valor)
{
    linha.FieldByName(QString::fromLatin1(coluna))->SetValue(valor);
}

} // namespace

QString MensagemMailCotacao()
{
    return Linhas({QString(), QStringLiteral("Prezado Fornecedor"), QString(),
                   QStringLiteral("Segue e-mail com o arquivo COTACAO.XLS anexado referente ao"),
                   QStringLiteral("Pedido de Cotação do Processo de Compra <numero_processo>")});
}

QString MensagemWebCotacao()
{
    // The four marks at the end form the signature, one to a line, and the two empty entries
    // before them leave room under the closing words.
    return Linhas({QString(), QStringLiteral("Prezado Fornecedor"), QString(),
                   QStringLiteral("Você foi convidado a participar da cotação No. "
                                  "<numero_processo>"),
                   QString(),
                   QStringLiteral("Para digitar os preços e as condições comerciais, clique no "
                                  "link abaixo:"),
                   QStringLiteral("<link_cotacao>"), QString(),
                   QStringLiteral("Em caso de primeiro acesso ou esquecimento de senha, na página "
                                  "inicial encontrará as instruções."),
                   QString(), QStringLiteral("Atenciosamente, "), QString(), QString(),
                   QStringLiteral("<nome_comprador>"), QStringLiteral("<razao_social_empresa>"),
                   QStringLiteral("<e_mail_comprador>"), QStringLiteral("<fone_empresa>")});
}

QString MensagemMailOrdemCompra()
{
    return Linhas(
        {QString(), QStringLiteral("Prezado Fornecedor"), QString(),
         QStringLiteral("Segue e-mail com o arquivo ORDEM_COMPRA.PDF anexado referente a"),
         QStringLiteral("Ordem de Compra <numero_ordem_compra>")});
}

// Expects a row that already accepts changes, since it only sets fields. The key is taken at once,
// so a row cancelled later has used up its number.
void PreencheNovosParametros(Dataset &Linha)
{
    Define(Linha, "ID_PARAMETRO_MATERIAIS",
           Variant(static_cast<long long>(
               ProximoSequencial(QStringLiteral("ORBEQ_MAT.SQ_PARAMETRO_MATERIAIS")))));

    // Writes a numeric 0, which serves the switches as well as amounts and day counts such as
    // PERCENTUAL_DESCONTO_CUSTO and DIAS_VENCIMENTO.
    const auto zera = [&Linha](std::initializer_list<const char *> colunas) {
        for (const char *coluna : colunas)
            Define(Linha, coluna, Variant(0));
    };
    // Read as UTF-8 because the subjects passed below hold accented letters, as in "Cotação"; as
    // Latin-1, each of those would turn into two characters.
    const auto texto = [&Linha](const char *coluna, const char *valor) {
        Define(Linha, coluna, Variant(QString::fromUtf8(valor)));
    };

    zera({"IMPRIME_ETIQUETA_COD_BARRA", "ISENTA_IPI", "DESCONTO_AUTOMATICO_CUSTO",
          "PERCENTUAL_DESCONTO_CUSTO", "UTILIZA_ALCADA_MINIMO", "COMPRA_ATUALIZA_TABELA_PRECO",
          "ABATIMENTO_TITULO_DEVOLUCAO", "UTILIZA_DEVOLUCAO_FUNCIONARIO"});

    texto("EMPENHO_OBJETO_COMPRA_DIRETA", "U");
    zera({"UTILIZA_LEITURA_CRACHA", "PERMITE_VARIOS_VENCEDORES", "IMPRIME_VALE_FUNCIONARIO",
          "CONSIDERA_DESC_OC_NE", "UNICA_SOLICITACAO_COMPRA_MAT"});
    texto("FORMA_GERA_SOLICITACAO_COMPRA", "O");

    // With MONITORAR_PROCESSA_COMPRA at 0 a new row does not ask for the purchase-monitoring job:
    // MonitoramentoCompras looks for exactly 1.
    zera({"DEVOLUCAO_CONSIDERA_DESCONTO", "UTILIZA_NOTIFY_FOLLOW_UP",
          "PERMITE_OBJ_CUSTO_BEM_BAIXADO", "UTILIZA_PROCESSO_WEB", "PERMITE_BAIXAR_DIVERGENCIA_NE",
          "MONITORAR_PROCESSA_COMPRA", "REENVIAR_MONITORAR"});

    Define(Linha, "TAMANHO_MAXIMO_ANEXO", Variant(5));
    texto("TIPO_TOLERANCIA_PRAZO_PAGTO", "P");
    zera({"GERAR_TITULO_RECEBER", "DIAS_VENCIMENTO"});
    texto("METODO_CALC_PRAZO_ENTREGA_OC", "E");
    texto("IMPRIME_PRAZO_PGTO_OC", "D");

    zera({"GERA_ADIANTAMENTO_DEVOLUCAO", "PERMITE_ALTERAR_DEV_FINANCEIRA", "GERAR_OCORRENCIA",
          "ENVIA_NOTIF_PRAZO_ENTREGA", "NOTIF_SOLICITACAO_APROVADA", "NOTIF_PROCESSO_LIBERADO",
          "NOTIF_NOTAENTRADA_FECHADA", "GERA_RESERVA_PREVENTIVA", "DIAS_EXECUCAO_RESERVA",
          "UTILIZA_WORKFLOW_PRODUTOS", "UTILIZA_NORMATIVA_BRC", "BRC_CONTROLE_QUALIDADE",
          "FORMATO_CONDICAO_PAGAMENTO", "MARCAR_AUTO_NOTA_ENTRADA_DIFAL",
          "GERAR_TITULO_PAGAR_DIFAL"});

    texto("BUSCA_TIPO_IMPOSTO_DIFAL", "N");
    texto("PREFIXO_DOCUMENTO_DIFAL", "DIFAL NF:");
    Define(Linha, "DIA_VENCIMENTO_DIFAL", Variant(10));
    texto("FATO_GERADOR_VENCIMENTO_DIFAL", "C");
    // Starts at 1, while VENCIMENTO_PROXIMO_MES further down starts at 0; the two names differ
    // only in their ending.
    Define(Linha, "VENCIMENTO_PROXIMO_MES_DIFAL", Variant(1));
    zera({"ANTECIPA_VENCIMENTO_DIFAL", "CODIGO_BARRAS_SAIDA_MATERIAL",
          "BLOQUEAR_REQUISI_ERRO_LEITURA", "ATIVA_VALIDACAO_PAGAMENTO_OC"});

    // This option holds a letter, not 0, so it has to stay out of the zera lists.
    texto("RESSARCIMENTO_AUTOMATICO", "N");
    // 0, not the 1 the statements write for an empty value.
    zera({"DIAS_VENCIMENTO_RESSARCIMENTO", "VENCIMENTO_PROXIMO_MES", "ATIVAR_ALCADAS_COMPRAS"});

    // Subjects and bodies go in pairs. The subjects are C strings and pass through texto; the
    // bodies are already QStrings and go to Define directly.
    texto("FORMATO_ASSUNTO_MAIL", AssuntoMailCotacao);
    Define(Linha, "FORMATO_MENSAGEM_MAIL", Variant(MensagemMailCotacao()));
    texto("FORMATO_ASSUNTO_WEB", AssuntoWebCotacao);
    Define(Linha, "FORMATO_MENSAGEM_WEB", Variant(MensagemWebCotacao()));
    texto("ASSUNTO_MAIL_ORDEM_COMPRA", AssuntoMailOrdemCompra);
    Define(Linha, "MENSAGEM_MAIL_ORDEM_COMPRA", Variant(MensagemMailOrdemCompra()));
}
