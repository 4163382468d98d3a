/*
 * Shows the accounting inconsistencies in a read-only grid and prints the same rows as a report.
 * The constructor creates query, data source and grid, and then MontaRelatorio lays out the report
 * on that same data source. FormCreate fills the header texts and opens the query, and
 * B_ImprimeClick prints. The header texts reach the report only through RelatorioBeforePrint.
 */
#include "core/dialogs/tf_processar_contabilizacao_inconsistencia.h"

#include "core/bases/barra_ferramentas.h"
#include "core/reports/desenho_base.h"
#include "core/routines/u_orbeq.h"
#include "platform/db/data_source.h"
#include "platform/db/format.h"
#include "platform/db/query.h"
#include "platform/report/dataset_pipeline.h"
#include "platform/report/report.h"
#include "platform/ui/connect.h"
#include "platform/ui/db_grid.h"

#include <QAbstractButton>
#include <QToolButton>
#include <QVBoxLayout>

using namespace vex::platform;

namespace {

// Builds a report item from its constructor arguments, places it and gives its ownership to the
// band. The returned pointer is for further settings only and must not be deleted. Height is not
// set here, so callers that need a particular one assign it afterwards.
template <typename T, typename... Args>
T *Item(ReportBand *band, qreal left, qreal top, qreal width, Args &&...args)
{
    auto item = std::make_unique<T>(std::forward<Args>(args)...);
    item->left = left;
    item->top = top;
    item->width = width;
    return band->Add(std::move(item));
}

ReportLabel *Rotulo(ReportBand *band, const QString &nome, const QString &texto, qreal left,
                    qreal top, qreal width)
{
    return Item<ReportLabel>(band, left, top, width, nome, texto);
}

} // namespace

TF_ProcessarContabilizacaoInconsistencia::TF_ProcessarContabilizacaoInconsistencia(QWidget *owner)
    : TF_Single_Form5(owner)
{
    setObjectName(QStringLiteral("F_ProcessarContabilizacaoInconsistencia"));
    setWindowTitle(QStringLiteral("Inconsistências Contábeis"));
    DefineBorda(this, false, true);
    resize(760, 420);

    B_Imprime = CriaBotao(ToolBar1, "B_Imprime", QStringLiteral("&Imprime"),
                          QStringLiteral("Imprimir o relatório"), B_Sair);

    Q_Inconsistencia = new Query(this);
    Q_Inconsistencia->setObjectName(QStringLiteral("Q_Inconsistencia"));
    Q_Inconsistencia->SetDatabaseName(QStringLiteral("Data_Base"));
    // The grid shows the DESCRICAO alias, cut to 250 characters, while the report prints the whole
    // DESCRICAO_ERRO that comes with i.*.
    Q_Inconsistencia->SQL.SetText(QStringLiteral("select i.*,\n"
                                                 "substr(i.descricao_erro, 1, 250) descricao\n"
                                                 "from orbeq_fis.inconsistencia_contabilizacao i\n"
                                                 "order by i.data,\n"
                                                 "i.especie"));
    DS_Inconsistencia = new DataSource(this);
    DS_Inconsistencia->setObjectName(QStringLiteral("DS_Inconsistencia"));
    DS_Inconsistencia->SetDataSet(Q_Inconsistencia);

    DBGrid1 = new DBGrid(this);
    DBGrid1->setObjectName(QStringLiteral("DBGrid1"));
    DBGrid1->SetReadOnly(true);
    DBGrid1->SetDataSource(DS_Inconsistencia);
    DBGrid1->AddColumn(QStringLiteral("CODIGO_EMPRESA"), QStringLiteral("Empresa"), 70)
        .SetFooter(Summary::Count, QStringLiteral("Total:,0"));
    DBGrid1->AddColumn(QStringLiteral("DATA"), QStringLiteral("Data"), 80);
    DBGrid1->AddColumn(QStringLiteral("CHAVE"), QStringLiteral("Chave"), 110);
    DBGrid1->AddColumn(QStringLiteral("ESPECIE"), QStringLiteral("Espécie"), 70);
    DBGrid1->AddColumn(QStringLiteral("DOCUMENTO"), QStringLiteral("Documento"), 90);
    DBGrid1->AddColumn(QStringLiteral("DESCRICAO"), QStringLiteral("Descrição"), 300);
    layout()->addWidget(DBGrid1);

    // Needs DS_Inconsistencia, which the report's pipeline reads, so it must stay after the data
    // source is created.
    MontaRelatorio();
    Connect(B_Imprime, &QAbstractButton::clicked, this,
            &TF_ProcessarContabilizacaoInconsistencia::B_ImprimeClick);
}

// Defaulted here and not in the header, where DatasetPipeline is only declared: the unique_ptr
// needs the complete type to delete it.
TF_ProcessarContabilizacaoInconsistencia::~TF_ProcessarContabilizacaoInconsistencia() = default;

void TF_ProcessarContabilizacaoInconsistencia::MontaRelatorio()
{
    Relatorio = new Report(this);
    Relatorio->setObjectName(QStringLiteral("Relatorio"));
    // The form owns the pipeline and the report receives a plain pointer, so pipeline_ must not be
    // reset while the report can still print.
    pipeline_ = std::make_unique<DatasetPipeline>(DS_Inconsistencia);
    Relatorio->pipeline = pipeline_.get();
    Relatorio->page = PageSetup::A4(PageOrientation::Portrait, 10);
    Relatorio->font = FonteRelatorio(QStringLiteral("Arial"), 8);
    Relatorio->beforePrint = [this](Report &) { RelatorioBeforePrint(); };

    struct Coluna {
        const char *campo;
        const char *titulo;
        qreal left, width;
    };
    // One table places both the column titles and the detail fields, so they stay aligned. Each
    // column starts 5 units after the previous one ends, as in 55 + 65 = 120 followed by 125. The
    // last ends at 390 + 328 = 718, the same right edge as the page number in the footer, 677 +
    // 41. A new column has to fit within that width.
    static const Coluna colunas[] = {
        {"CODIGO_EMPRESA", "Empresa", 0, 50}, {"DATA", "Data", 55, 65},
        {"CHAVE", "Chave", 125, 110},         {"ESPECIE", "Espécie", 240, 60},
        {"DOCUMENTO", "Documento", 305, 80},  {"DESCRICAO_ERRO", "Descrição", 390, 328}};

    ReportBand *cabecalho =
        Relatorio->AddBand(BandKind::PageHeader, QStringLiteral("Cabecalho"), 90);
    ReportLabel *titulo = Rotulo(cabecalho, QStringLiteral("ppLabelTitulo"),
                                 QStringLiteral("Relação Inconsistências Contabilização"), 0, 0,
                                 Relatorio->page.ContentWidth());
    titulo->font = FonteRelatorio(QStringLiteral("Arial"), 12, true);
    titulo->alignment = Qt::AlignHCenter;
    titulo->height = 22;
    Rotulo(cabecalho, QStringLiteral("ppLabelEmpresa"), QStringLiteral("Empresa:"), 0, 30, 60);
    // Created empty, like pplbPeriodo below; both pointers are kept so that RelatorioBeforePrint
    // can fill in the captions.
    pplbEmpresa = Rotulo(cabecalho, QStringLiteral("pplbEmpresa"), QString(), 62, 30, 400);
    Rotulo(cabecalho, QStringLiteral("ppLabelPeriodo"), QStringLiteral("Período:"), 0, 48, 60);
    pplbPeriodo = Rotulo(cabecalho, QStringLiteral("pplbPeriodo"), QString(), 62, 48, 400);
    for (const Coluna &c : colunas) {
        // The titles carry accents and are read as UTF-8, while the field names are plain ASCII
        // and also serve to form the item names.
        ReportLabel *rotulo = Rotulo(cabecalho, QStringLiteral("Titulo_") + QLatin1String(c.campo),
                                     QString::fromUtf8(c.titulo), c.left, 70, c.width);
        rotulo->font = FonteRelatorio(QStringLiteral("Arial"), 8, true);
    }
    // The rule sits at 87 with height 1, below the titles at 70 and still inside the 90 units of
    // the header band.
    auto *linha =
        Item<ReportShape>(cabecalho, 0, 87, Relatorio->page.ContentWidth(),
                          QStringLiteral("ppLinhaCabecalho"), ReportShape::Shape::HorizontalLine);
    linha->height = 1;

    ReportBand *detalhe = Relatorio->AddBand(BandKind::Detail, QStringLiteral("Detalhe"), 17);
    for (const Coluna &c : colunas) {
        auto *texto = Item<ReportDataText>(detalhe, c.left, 0, c.width,
                                           QStringLiteral("Campo_") + QLatin1String(c.campo),
                                           QLatin1String(c.campo));
        // The full description wraps, and the line grows with it.
        texto->wordWrap = texto->stretch = QLatin1String(c.campo) == u"DESCRICAO_ERRO";
    }

    ReportBand *rodape = Relatorio->AddBand(BandKind::PageFooter, QStringLiteral("Rodape"), 24);
    Rotulo(rodape, QStringLiteral("ppLabelFabricante"),
           QStringLiteral("Orbeq - Sistemas Corporativos - RB"), 0, 4, 250);
    Rotulo(rodape, QStringLiteral("ppLabelEmissao"), QStringLiteral("Emissão:"), 430, 4, 50);
    Item<ReportSystemData>(rodape, 482, 4, 120, QStringLiteral("ppSystemDataEmissao"),
                           ReportSystemData::Data::Date);
    Rotulo(rodape, QStringLiteral("ppLabelPagina"), QStringLiteral("Pag.:"), 640, 4, 35);
    Item<ReportSystemData>(rodape, 677, 4, 41, QStringLiteral("ppSystemDataPagina"),
                           ReportSystemData::Data::PageNumber);
}

void TF_ProcessarContabilizacaoInconsistencia::FormCreate()
{
    TF_Single_Form5::FormCreate();
    sEmpresaContabil = NomeEmpresa(EmpresaAtual().AsFloat());
    // The day comes from DataServidor, not from the workstation's clock, and is used for both ends
    // of the period.
    const QString hoje = FormatDateTime(ProcessFormat().ShortDateFormat, DataServidor());
    sPeriodoContabil = hoje + QStringLiteral(" a ") + hoje;
    Q_Inconsistencia->Open();
}

void TF_ProcessarContabilizacaoInconsistencia::RelatorioBeforePrint()
{
    // The captions are copied at print time, so a change made to the two strings after FormCreate
    // still appears on paper.
    pplbEmpresa->caption = sEmpresaContabil;
    pplbPeriodo->caption = sPeriodoContabil;
}

void TF_ProcessarContabilizacaoInconsistencia::B_ImprimeClick()
{
    Relatorio->device = ReportDevice::Printer;
    Relatorio->Print();
}
