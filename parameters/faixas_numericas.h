#pragma once
// The checks of the numeric code ranges of supplies, products and services: no bound of one range
// may lie inside another range (both ends included), and no range may run backwards.
#include <QString>

#include <optional>

enum class FaixaCodigo { Suprimentos, Produtos, Servicos };

struct FaixaNumerica {
    // The bounds as stored: empty for none (compared as 0).
    QString inicial;
    QString final;
};

struct FaixasNumericas {
    FaixaNumerica suprimentos;
    FaixaNumerica produtos;
    FaixaNumerica servicos;
};

struct RecusaFaixas {
    // 1 to 12 for the overlap tests in their order; 0 for a range that runs backwards.
    int teste;
    QString mensagem;
    // The range whose initial edit takes the focus.
    FaixaCodigo foco;
};

// The first refusal of the ranges, or none when they are accepted.
std::optional<RecusaFaixas> VerificaFaixas(const FaixasNumericas &faixas);
