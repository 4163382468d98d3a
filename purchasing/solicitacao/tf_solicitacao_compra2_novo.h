#pragma once
// The purchase request list: the owner of the request dataset, its statement and writes, the
// defaults of a new request and the rules every request passes before it is written. It is
// created by the request picker of a purchase process, which never shows it and shows one
// request through the entry form.
#include "core/bases/tf_entry_grid2.h"
#include "platform/db/variant.h"

class QWidget;
class TF_Detalhe_Solicitacao_Compra2_Novo;

namespace vex::platform {
class DataSource;
class Dataset;
class DBGrid;
class Field;
class Query;
class UpdateSQL;
} // namespace vex::platform

class TF_Solicitacao_Compra2_Novo : public TF_EntryGrid2 {
    Q_OBJECT
public:
    explicit TF_Solicitacao_Compra2_Novo(QWidget *owner = nullptr);

    // components
    vex::platform::Query *Q_Solicitacao_Compra;
    vex::platform::UpdateSQL *UpdateSQL1;
    vex::platform::DataSource *DS_Solicitacao_Compra;
    vex::platform::Query *Q_Parametros;
    vex::platform::Query *Q_Funcionario;
    vex::platform::DBGrid *DBGrid1;

    // 'N' while a new request is entered, 'A' while one is changed; the entry form reads it.
    QString situacao;

    // True when the latest blocking row of the material is a block ('B').
    bool Material_Bloqueado(const vex::platform::Variant &CodigoMaterial);
    // While a request is being changed, its approval state becomes the one stored.
    void atualizaAprovacaoSolicitacaoCompra();

    // Shows one request (year and number of a company) read-only in the entry form, as the
    // request picker's "Detalhe Solicitação" does: a list owned by `owner` is created for it and
    // freed afterwards, also when the view fails. Its menu can still enter a new request.
    static void ExibeSolicitacao(QWidget *owner, const vex::platform::Variant &CodigoEmpresa,
                                 const vex::platform::Variant &AnoSolicitacao,
                                 const vex::platform::Variant &NumeroSolicitacao);

    // handlers
    void FormCreate() override;
    void FormDestroy() override;
    void B_NovoClick();
    void B_AlteraClick() override;
    void B_ExcluiClick() override;
    void Q_Solicitacao_CompraAfterInsert(vex::platform::Dataset &DataSet);
    void Q_Solicitacao_CompraBeforePost(vex::platform::Dataset &DataSet);
    void Q_Solicitacao_CompraBeforeDelete(vex::platform::Dataset &DataSet);

private:
    void CriaDatasets();
    void CriaGrade();
    // The parts of the rule book, in the order they run.
    void VerificaDireitos();
    void VerificaMaterialAlmoxarifado();
    void DefineContas();
    void DefineUnidadeCompra();
    void VerificaLiberacaoCompra(vex::platform::Variant &DataServidor, int &Confirma);
    void VerificaGrupoAtivo();
    void DefineAprovacao(const vex::platform::Variant &DataServidor, int Confirma);
    void VerificaObjetoCustoUsuario();
    void VerificaContaContabil();
    void PerguntaPendencias();
    // The write-off switch (UTILIZA_BAIXA_SOLICIT_COMPRA = 1).
    bool UtilizaBaixa();
    // The session user's employee: its cost object and code; false when there is none.
    bool LeFuncionario(vex::platform::Variant &ObjetoCusto, vex::platform::Variant &Codigo);
    vex::platform::Field *Campo(const char *Nome) const;
};

// The list while it lives; the entry form reads its dataset and `situacao` through it.
extern TF_Solicitacao_Compra2_Novo *F_Solicitacao_Compra2_Novo;
