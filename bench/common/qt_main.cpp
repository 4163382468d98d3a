// The main of the benchmarks that build forms or reports: Google Benchmark's run inside a
// headless widget application whose one screen is a laptop's (1366 × 768), so that a form opened
// on screen is fitted, laid out and painted as a buyer would see it.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QTemporaryFile>

int main(int argc, char **argv)
{
    QTemporaryFile tela;
    if (tela.open()) {
        tela.write(R"({"screens": [{"name": "laptop", "x": 0, "y": 0, "width": 1366,
                      "height": 768, "logicalDpi": 96, "logicalBaseDpi": 96, "dpr": 1}]})");
        tela.flush();
        qputenv("QT_QPA_PLATFORM", "offscreen:configfile=" + tela.fileName().toLocal8Bit());
    } else {
        qputenv("QT_QPA_PLATFORM", "offscreen");
    }
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
