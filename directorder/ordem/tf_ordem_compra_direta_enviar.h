#pragma once
// "Enviar Orden(s) de Compra": the approved orders marked in the direct order list, one row per
// supplier, each sent as the buyer chooses: e-mailed (the order document as "ORDEM_COMPRA.PDF" on
// a queued e-mail) or printed from the preview. An order is marked sent only once its e-mail is
// queued or its print is done.
#include "core_xe/bases/tcf_single_form_xe.h"

#include "platform/db/variant.h"

#include <memory>

class QComboBox;
class QTemporaryDir;
class QToolButton;
class RelatorioOrdemCompraDireta;
class TEntidade;

namespace vex::platform {
class DataSource;
class DBGrid;
class Query;
} // namespace vex::platform

class TF_OrdemCompraDiretaEnviar : public TCF_Single_FormXE {
    Q_OBJECT
public:
    explicit TF_OrdemCompraDiretaEnviar(QWidget *owner = nullptr);
    ~TF_OrdemCompraDiretaEnviar() override;

    // components
    QToolButton *b_Enviar;
    QToolButton *b_SelecionarTodos;
    QComboBox *cmbRemetente;
    vex::platform::DBGrid *cxGrid;
    vex::platform::Query *Q_FornecedorGrid;
    vex::platform::DataSource *DS_FornecedorGrid;
    vex::platform::Query *Q_Fornecedor;
    vex::platform::Query *qryRemetente;
    vex::platform::Query *Q_Dados_Empresa;
    vex::platform::Query *qryDadosEmail;
    vex::platform::Query *qryEntidade;
    RelatorioOrdemCompraDireta *Relatorio;
    // The list whose rows show the orders sent; may be null.
    vex::platform::Query *Lista = nullptr;

    // The IN-list key under which the list puts the marked orders as (number, year) pairs.
    static constexpr int ChaveOrdens = 20;

    // Reads the marked orders again.
    void AbreFornecedores();
    // Queues the e-mail of the current Q_Fornecedor row with the file given; false when it was not
    // queued (the reason was shown).
    bool EnviarEmailOrdemCompra(std::shared_ptr<TEntidade> entidade, const QString &arquivo);

    // handlers
    void FormShow() override;
    void b_EnviarClick();
    void b_SelecionarTodosClick();

private:
    void AplicaAoFornecedor(const char *campo, const vex::platform::Variant &valor);
    void EnviaPorEmail();
    void ImprimeOrdens();
    void MarcaEnviada(const vex::platform::Variant &numero, const vex::platform::Variant &ano);
    bool propagando_ = false;
};

extern TF_OrdemCompraDiretaEnviar *F_OrdemCompraDiretaEnviar;
