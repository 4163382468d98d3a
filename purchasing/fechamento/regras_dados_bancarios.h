#pragma once
// The rules of a supplier's payment preference: what each payment form (deposit, boleto, Pix)
// requires before it is saved, what it leaves empty, and how a Pix key may be typed.
#include <QChar>
#include <QString>

#include <functional>
#include <optional>
#include <vector>

// The payment columns of a supplier as text (empty for Null).
struct DadosPagamento {
    QString formaLancamento;
    QString banco;
    QString agencia;
    QString digitoAgencia;
    QString conta;
    QString digitoConta;
    QString tipoChave;
    QString chavePix;
};

// The columns, and the controls that show them.
enum class CampoPagamento {
    Banco,
    Agencia,
    DigitoAgencia,
    Conta,
    DigitoConta,
    TipoChave,
    ChavePix
};

// Why a supplier cannot be saved, and where the user must go.
struct RecusaPagamento {
    QString mensagem;
    CampoPagamento foco;
};

class RegrasDadosBancarios {
public:
    // Pix key types.
    static constexpr const char *Telefone = "01";
    static constexpr const char *Email = "02";
    static constexpr const char *CpfCnpj = "03";
    static constexpr const char *Aleatoria = "04";

    static const QString BancoNaoCadastrado;

    // The first rule the data breaks, in the order the user is told; none when it may be saved.
    // `bancoExiste` answers whether a code names a registered bank.
    static std::optional<RecusaPagamento>
    Valida(const DadosPagamento &dados, const std::function<bool(const QString &)> &bancoExiste);
    // The columns a payment form leaves empty once it is valid.
    static std::vector<CampoPagamento> Limpos(const QString &formaLancamento);

    // An empty code or one of zeros names no bank.
    static bool CodigoVazio(const QString &codigo);
    static bool SomenteDigitos(const QString &texto);

    // The longest key of a type; `atual` for no type.
    static int TamanhoMaximoChave(const QString &tipoChave, int atual);
    // A key typed into the Pix key `texto`: false when it is discarded. A telephone key gets
    // "+55" in front of its first digit, so `texto` may change.
    static bool AceitaTecla(const QString &tipoChave, QChar tecla, QString &texto);
};
