<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="es_ES" sourcelanguage="pt_BR">
<context>
    <name>TF_CotacaoCompra</name>
    <message>
        <source>Compra de Suprimentos</source>
        <translation>Compra de Suministros</translation>
    </message>
    <message>
        <source>&amp;Novo</source>
        <translation>&amp;Nuevo</translation>
    </message>
    <message>
        <source>&amp;Altera</source>
        <translation>&amp;Edita</translation>
    </message>
    <message>
        <source>&amp;Exclui</source>
        <translation>&amp;Borra</translation>
    </message>
    <message>
        <source>&amp;Filtro</source>
        <translation>&amp;Filtro</translation>
    </message>
    <message>
        <source>&amp;Sair</source>
        <translation>&amp;Salir</translation>
    </message>
    <message>
        <source>&amp;Localiza</source>
        <translation>En&amp;contra</translation>
    </message>
    <message>
        <source>Empresa</source>
        <translation>Empresa</translation>
    </message>
    <message>
        <source>Período</source>
        <translation>Período</translation>
    </message>
    <message>
        <source>Ano</source>
        <translation>Año</translation>
    </message>
    <message>
        <source>Mês</source>
        <translation>Mes</translation>
    </message>
    <message>
        <source>Processo</source>
        <translation>Proceso</translation>
    </message>
    <message>
        <source>Descrição</source>
        <translation>Descripción</translation>
    </message>
    <message>
        <source>Abertura</source>
        <translation>Apertura</translation>
    </message>
    <message>
        <source>Usuário</source>
        <translation>Usuario</translation>
    </message>
    <message>
        <source>Situação</source>
        <translation>Situación</translation>
    </message>
    <message>
        <source>Orden(s) Compra</source>
        <translation>Órden(es) de Compra</translation>
    </message>
    <message>
        <source>A data final é anterior à data inicial.</source>
        <translation>La fecha final es anterior a la fecha inicial.</translation>
    </message>
</context>
<context>
    <name>TF_CotacaoCompraEnviarOrdemCompra</name>
    <message>
        <source>&amp;Sair</source>
        <translation>&amp;Salir</translation>
    </message>
    <message>
        <source>&amp;Enviar</source>
        <translation>&amp;Enviar</translation>
    </message>
    <message>
        <source>Se&amp;lecionar Todos</source>
        <translation>Se&amp;leccionar Todo</translation>
    </message>
    <message>
        <source>Código</source>
        <translation>Codigo</translation>
    </message>
    <message>
        <source>Fornecedor</source>
        <translation>Proveedor</translation>
    </message>
    <message>
        <source>Enviar</source>
        <translation>Enviar</translation>
    </message>
    <message>
        <source>Enviar Orden(s) de Compra</source>
        <translation>Enviar Orden(s) de Compra</translation>
    </message>
</context>
<context>
    <name>RelatorioOrdemCompra</name>
    <message>
        <source>ORBEQ - Sistemas Corporativos</source>
        <translation>Torvane - Sistemas Corporativos</translation>
    </message>
    <message>
        <source>Emissão:</source>
        <translation>Emisión:</translation>
    </message>
    <message>
        <source>Ordem de Compra Nº</source>
        <translation>Orden de Compra N º</translation>
    </message>
    <message>
        <source>Endereço:</source>
        <translation>Dirección:</translation>
    </message>
    <message>
        <source>Município:</source>
        <translation>Ciudad:</translation>
    </message>
    <message>
        <source>Fone/Fax:</source>
        <translation>Teléfono:</translation>
    </message>
    <message>
        <source>CNPJ / I.E.</source>
        <translation>RUC:</translation>
    </message>
    <message>
        <source>Faturar para:</source>
        <translation>Facturar a:</translation>
    </message>
    <message>
        <source>Fornecedor:</source>
        <translation>Proveedor:</translation>
    </message>
    <message>
        <source>CNPJ:</source>
        <translation>RUC:</translation>
    </message>
    <message>
        <source>Cidade:</source>
        <translation>Ciudad:</translation>
    </message>
    <message>
        <source>Vendedor(a):</source>
        <translation>Contacto:</translation>
    </message>
    <message>
        <source>Fone:</source>
        <translation>Teléfono:</translation>
    </message>
    <message>
        <source>I.E.:</source>
        <translation>I.E.:</translation>
    </message>
    <message>
        <source>Cep:</source>
        <translation>Cep:</translation>
    </message>
    <message>
        <source>Fax:</source>
        <translation>Fax:</translation>
    </message>
    <message>
        <source>E-Mail:</source>
        <translation>Correo:</translation>
    </message>
    <message>
        <source>Frete:</source>
        <translation>Flete:</translation>
    </message>
    <message>
        <source>Prazo de Entrega:</source>
        <translation>Plazo de Entrega:</translation>
    </message>
    <message>
        <source>Moeda:</source>
        <translation>Moneda:</translation>
    </message>
    <message>
        <source>Condições de Pagamento:</source>
        <translation>Forma de Pago:</translation>
    </message>
    <message>
        <source>Solicitação:</source>
        <translation>Solicitud:</translation>
    </message>
    <message>
        <source>Quantidade:</source>
        <translation>Cantidad:</translation>
    </message>
    <message>
        <source>Empenho:</source>
        <translation>Compromiso:</translation>
    </message>
    <message>
        <source>Observação:</source>
        <translation>Observación:</translation>
    </message>
</context>
</TS>
