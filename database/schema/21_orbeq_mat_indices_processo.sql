-- The purchase process list reads the processes of one company opened in a period, and from
-- them their orders, items, deliveries, participants and history by key; the keys of the other
-- tables are indexed with their tables.
CREATE INDEX processo_compra_empresa_abertura
    ON orbeq_mat.processo_compra (codigo_empresa, data_abertura);
