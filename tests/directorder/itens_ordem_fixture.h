#pragma once
// Items of a direct order on the test cluster: materials of tracked and untracked BRC types in
// families and groups with and without approval rules, supplier homologations, cost objects,
// commitment and ledger accounts, distribution tables, and the item editor bound to the order
// editor of the list.
#include "tests/directorder/ordem_compra_direta_fixture.h"

#include <functional>
#include <string>

class TF_OrdemCompraDiretaDetalhe;
class TF_OrdemCompraDiretaDetalheItem;

namespace vex::test {

class ItensOrdemTeste : public OrdemCompraDiretaTeste {
protected:
    using Ordem = TF_OrdemCompraDiretaDetalhe;
    using Item = TF_OrdemCompraDiretaDetalheItem;

    static void SetUpTestSuite();
    void SetUp() override;

    // A pending order of company 1 of the category (2 stock, 3 'D', 4 'A'), without items.
    static void NovaOrdem(int numero, int categoria = 2);
    // A stored item of an order; returns its id.
    static int NovoItem(int numero, int material, double valor, const std::string &aplicacao = "E");
    static void NovaLinha(int id, int item, double valor, int objeto = 7101, long long conta = 4110101);
    // Opens the list, binds the item editor to its order editor, opens the order and runs
    // `passo` in the order editor, which is then left without saving.
    void NaOrdem(int numero, const std::function<void(Ordem &)> &passo);
    // Adds (or changes the current) item through the order editor's item buttons, running
    // `passo` in the item editor.
    void IncluiItem(Ordem &ordem, const std::function<void(Item &)> &passo);
    void AlteraItem(Ordem &ordem, const std::function<void(Item &)> &passo);

    // While it lives, the test buyer has these rights ("no_insert, no_update, no_delete").
    class DireitosDoComprador {
    public:
        explicit DireitosDoComprador(const std::string &direitos);
        ~DireitosDoComprador();
        DireitosDoComprador(const DireitosDoComprador &) = delete;
        DireitosDoComprador &operator=(const DireitosDoComprador &) = delete;
    };

    // Switches of company 1 and of the whole system.
    static void Normativa(int ativa);
    static void Alcadas(int ativa, int empresa = 1);
    static void PlanoUnificado(int ativo);
};

} // namespace vex::test
