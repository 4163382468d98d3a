-- The purchase process list reads the processes of one company opened in a period, and from
-- them their orders, items, deliveries, participants and history by key; the keys of the other
-- tables are indexed with their tables.
CREATE INDEX processo_compra_empresa_abertura
    ON orbeq_mat.processo_compra (codigo_empresa, data_abertura);
-- The orders of each process in the order the list joins their numbers: the list's summary of
-- orders is read in this order, merged with the processes, without a sort.
CREATE INDEX ordem_compra_processo_ordem
    ON orbeq_mat.ordem_compra (ano_processo, numero_processo, numero_ordem_compra,
                               ano_ordem_compra);
