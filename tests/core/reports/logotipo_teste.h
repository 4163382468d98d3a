#pragma once
// Installs a logo routine for the length of a test, counting its calls.
#include "core/reports/logotipo_relatorio.h"

#include <functional>

class LogotipoDeTeste {
public:
    explicit LogotipoDeTeste(std::function<std::unique_ptr<QImage>()> rotina)
        : rotina_(std::move(rotina))
    {
        anterior_ = InstalaRotinaLogotipo([this] {
            ++chamadas;
            return rotina_();
        });
    }
    ~LogotipoDeTeste() { InstalaRotinaLogotipo(anterior_); }
    LogotipoDeTeste(const LogotipoDeTeste &) = delete;
    LogotipoDeTeste &operator=(const LogotipoDeTeste &) = delete;

    // A company logo: a small blue picture.
    static std::unique_ptr<QImage> Azul()
    {
        auto imagem = std::make_unique<QImage>(30, 10, QImage::Format_RGB32);
        imagem->fill(Qt::blue);
        return imagem;
    }

    int chamadas = 0;

private:
    std::function<std::unique_ptr<QImage>()> rotina_;
    RotinaLogotipo anterior_;
};
