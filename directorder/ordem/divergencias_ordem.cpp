// The order editor's receipt-divergence tab: the occurrence items of the order above and the log
// of its occurrences below, both read-only, grouped by occurrence and its state, and re-read with
// every group open each time the tab is entered.
#include "core_xe/shell/tglobal_library.h"
#include "directorder/ordem/sql_divergencias_ordem.h"
#include "directorder/ordem/tf_ordem_compra_direta_detalhe.h"
#include "platform/db/data_source.h"
#include "platform/db/field.h"
#include "platform/db/query.h"
#include "platform/ui/db_grid.h"

#include <QBoxLayout>
#include <QGroupBox>
#include <QSplitter>

using namespace vex::platform;

namespace {

// Applied by NovaGrade only to columns whose `data` flag is set; the others keep the grid's own
// display.
const QString FormatoData = QStringLiteral("dd/mm/yyyy");

// Field names are read as Latin-1 and captions as UTF-8, so accents belong only in `titulo`.
struct Coluna {
    const char *campo, *titulo;
    int largura;
    bool data;
};

struct Banda {
    const char *titulo;
    int colunas;
};

// The query is a child of `dono` and is handed back closed; abreDivergencias binds the order's key
// before opening it.
Query *NovaConsulta(QObject *dono, const char *nome, const char *sql)
{
    auto *q = new Query(dono);
    q->setObjectName(QString::fromLatin1(nome));
    q->SetDatabaseName(QString::fromLatin1(NomeConexaoXE));
    q->SQL.SetText(QString::fromUtf8(sql));
    return q;
}

// A read-only grid of `colunas` under `bandas`, each band over the next run of columns.
DBGrid *NovaGrade(QWidget *pai, const char *nome, DataSource *fonte, std::initializer_list<Coluna> colunas,
                  std::initializer_list<Banda> bandas)
{
    auto *grade = new DBGrid(pai);
    grade->setObjectName(QString::fromLatin1(nome));
    grade->SetDataSource(fonte);
    grade->SetReadOnly(true);
    for (const Coluna &c : colunas) {
        GridColumn &coluna = grade->AddColumn(QString::fromLatin1(c.campo), QString::fromUtf8(c.titulo), c.largura);
        if (c.data)
            coluna.SetDisplayFormat(FormatoData);
    }
    // `primeira` is the running start: the history grid's bands of 1 and 3 columns begin at 0 and
    // 1. The counts must add up to the columns given, or the captions slide over the wrong fields.
    int primeira = 0;
    for (const Banda &b : bandas) {
        grade->AddBand(QString::fromUtf8(b.titulo), primeira, b.colunas);
        primeira += b.colunas;
    }
    return grade;
}

// The rows go under their occurrence and then under its state, named by two hidden columns.
void AgrupaPorOcorrencia(DBGrid *grade, const char *situacao)
{
    // Called after NovaGrade so that the two hidden columns land behind the last band; placed
    // earlier they would shift the index each band starts from.
    const QString ocorrencia = QStringLiteral("ID_NOTA_ENTRADA_OCORRENCIA");
    grade->AddColumn(ocorrencia, QStringLiteral("ID Ocorrências")).SetVisible(false);
    grade->AddColumn(QString::fromLatin1(situacao), QStringLiteral("Situação Ocorrência")).SetVisible(false);
    grade->GroupBy({ocorrencia, QString::fromLatin1(situacao)});
}

} // namespace

// Builds from the data outwards: queries, their sources, then the grids that take those sources.
// It has to run before abreDivergencias, which uses both queries and both grids without testing
// them.
void TF_OrdemCompraDiretaDetalhe::CriaDivergencias()
{
    Q_ItensOcorencias = NovaConsulta(this, "Q_ItensOcorencias", SqlItensOcorrencias);
    DS_ItensOcorencias = new DataSource(this);
    DS_ItensOcorencias->SetDataSet(Q_ItensOcorencias);
    Q_Historico = NovaConsulta(this, "Q_Historico", SqlHistoricoOcorrencias);
    DS_Historico = new DataSource(this);
    DS_Historico->SetDataSet(Q_Historico);

    // Shown as a tab only where the divergence console is in use; owned by the form meanwhile.
    tsDivergencias = new QWidget(this);
    tsDivergencias->setObjectName(QStringLiteral("tsDivergencias"));
    // A child widget not hidden explicitly would appear together with the form when the form is
    // first shown.
    tsDivergencias->hide();
    auto *coluna = new QVBoxLayout(tsDivergencias);
    splitterDivergencias = new QSplitter(Qt::Vertical, tsDivergencias);
    splitterDivergencias->setObjectName(QStringLiteral("splitterDivergencias"));
    coluna->addWidget(splitterDivergencias);

    auto *detalhes = new QGroupBox(QStringLiteral(" Detalhes das Divergências "), splitterDivergencias);
    auto *dentroDetalhes = new QVBoxLayout(detalhes);
    // The bands cover the ten columns as 2 + 4 + 2 + 2, starting at 0, 2, 6 and 8, so a column
    // added or removed here needs its band's count changed too. The two pairs of Usuário and Data
    // are told apart only by their band.
    gridOcorrencias = NovaGrade(detalhes, "gridOcorrencias", DS_ItensOcorencias,
                                {{"DESCRICAO_TIPO_DIVERGENCIA", "Tipo", 170, false},
                                 {"DESCRICAO_DIVERGENCIA", "Divergência", 160, false},
                                 {"ID_OCORRENCIAS_COMPRAS", "Ocorrência", 70, false},
                                 {"DESCRICAO_OCORRENCIA", "Descrição", 180, false},
                                 {"JUSTIFICATIVA", "Justificativa", 200, false},
                                 {"DESCRICAO_SITUACAO", "Situação", 130, false},
                                 {"USUARIO_CRIACAO", "Usuário", 90, false},
                                 {"DATA_CRIACAO", "Data", 75, true},
                                 {"USUARIO_APROVACAO", "Usuário", 90, false},
                                 {"DATA_APROVACAO", "Data", 75, true}},
                                {{"Divergência", 2}, {"Ocorrência de Resolução", 4}, {"Criação", 2}, {"Aprovação", 2}});
    // The occurrence's state has its own field here because DESCRICAO_SITUACAO is already a
    // visible column of this grid; in the history grid that shorter name is the grouping state.
    AgrupaPorOcorrencia(gridOcorrencias, "DESCRICAO_SITUACAO_OCORRENCIA");
    dentroDetalhes->addWidget(gridOcorrencias);

    auto *historico = new QGroupBox(QStringLiteral(" Histórico "), splitterDivergencias);
    auto *dentroHistorico = new QVBoxLayout(historico);
    gridHistorico = NovaGrade(historico, "gridHistorico", DS_Historico,
                              {{"DESCRICAO", "Descrição", 300, false},
                               {"DATA", "Data", 75, true},
                               {"USUARIO", "Usuário", 90, false},
                               {"NOME_TERMINAL", "Nome", 140, false}},
                              {{"Ocorrência", 1}, {"Estação de Trabalho", 3}});
    AgrupaPorOcorrencia(gridHistorico, "DESCRICAO_SITUACAO");
    dentroHistorico->addWidget(gridHistorico);
    splitterDivergencias->addWidget(detalhes);
    splitterDivergencias->addWidget(historico);
}

void TF_OrdemCompraDiretaDetalhe::abreDivergencias()
{
    for (Query *q : {Q_ItensOcorencias, Q_Historico}) {
        // Closed first because the queries may still hold the rows of the previous visit. The key
        // comes from the order row current now, and both statements must name these same two
        // parameters.
        q->Close();
        q->ParamByName(QStringLiteral("ANO_ORDEM_COMPRA"))
            .SetValue(MainTable->FieldByName(QStringLiteral("ANO_ORDEM_COMPRA"))->Value());
        q->ParamByName(QStringLiteral("NUMERO_ORDEM_COMPRA"))
            .SetValue(MainTable->FieldByName(QStringLiteral("NUMERO_ORDEM_COMPRA"))->Value());
        q->Open();
    }
    // Expanded only after both queries are open, since the groups come from the rows just read.
    gridOcorrencias->ExpandAll();
    gridHistorico->ExpandAll();
}
