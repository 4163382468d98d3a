#pragma once
// "Preferência de Pagamento e Dados Bancários": how one supplier is paid (deposit, boleto or Pix)
// with the bank account or Pix key, written into the supplier's register. The dataset is an
// editing buffer only; the save writes the row with one statement.
#include "core_xe/bases/tcf_detail_grid_xe.h"

#include "platform/db/variant.h"

#include <vector>

class QToolButton;

namespace vex::platform {
class DataSource;
class DBEdit;
class DBMemo;
class DBRadioGroup;
class DBText;
class Query;
} // namespace vex::platform

class TF_OrdemCompraDiretaDetalhePagamentoDadosBancarios : public TCF_DetailGridXE {
    Q_OBJECT
public:
    explicit TF_OrdemCompraDiretaDetalhePagamentoDadosBancarios(QWidget *owner = nullptr);

    // components
    vex::platform::Query *Qr_FornecedorDadosBancario;
    vex::platform::DataSource *DS_FornecedorDadosBancario;
    vex::platform::DBText *txtFornecedor;
    vex::platform::DBRadioGroup *DBRG_FormaLancamento;
    vex::platform::DBEdit *DBE_Banco;
    QToolButton *SB_Banco;
    vex::platform::DBText *txtDescricaoBanco;
    vex::platform::DBEdit *DBE_Agencia;
    vex::platform::DBEdit *DBE_DigitoAgencia;
    vex::platform::DBEdit *DBE_ContaCorrente;
    vex::platform::DBEdit *DBE_DigitoConta;
    vex::platform::DBRadioGroup *DBRG_TipoChavePix;
    vex::platform::DBMemo *DBM_ChavePix;

    // Reads the supplier's row into the buffer.
    void AbreFornecedor(const vex::platform::Variant &codigoFornecedor);
    // The checks before saving: the first failing one shows its error, focuses its edit and
    // aborts. What the chosen form of payment does not use is cleared.
    void ValidaDadosBancarios();
    // Writes the eight payment columns of the supplier.
    void gravaDadosBancarios();

    // handlers
    void FormShow() override;
    void B_GravaDadosClick();
    void DBE_BancoExit();
    void SB_BancoClick();
    void DBRG_FormaLancamentoClick();
    void DBRG_TipoChavePixClick();
    void DBRG_TipoChavePixChange();
    void DBM_ChavePixExit();
    void Qr_FornecedorDadosBancarioAfterScroll();

    // Whether a key typed into the Pix key is taken, and what the key's text becomes first
    // ("+55" before the first digit of a telephone).
    bool ChavePixTecla(QChar tecla);

private:
    void CriaControles();
    void AplicaFormaLancamento(const QString &forma);
    void AplicaTipoChave();
    void Recusa(const QString &mensagem, QWidget *controle);
    void Limpa(std::initializer_list<const char *> campos);
    QString Texto(const char *campo) const;
    // Whether a payment column, locked and read again, holds another session's change that
    // writing `valores` (in the order of the save's statement) would undo.
    bool AlteradosPorOutro(const std::vector<vex::platform::Variant> &valores);
};
