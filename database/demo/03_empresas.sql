-- Companies with their logos, cities, currencies and rates, holidays, banks and the finance
-- tables the parameters editor offers.

INSERT INTO orbeq_fin.cidade (id_cidade, descricao, uf) VALUES
    (1, 'CAXIAS DO SUL', 'RS'),
    (2, 'CHAPECÓ', 'SC'),
    (3, 'FARROUPILHA', 'RS'),
    (4, 'PORTO ALEGRE', 'RS'),
    (5, 'SÃO PAULO', 'SP'),
    (6, 'CURITIBA', 'PR'),
    (7, 'JOINVILLE', 'SC'),
    (8, 'BELO HORIZONTE', 'MG'),
    (9, 'CAMPINAS', 'SP'),
    (10, 'BENTO GONÇALVES', 'RS');

INSERT INTO orbeq_fin.indice (codigo_indice, descricao, cifra, tipo) VALUES
    (1, 'REAL', 'R$', 'M'),
    (2, 'DOLAR', 'US$', 'M'),
    (3, 'EURO', '€', 'M'),
    (4, 'GUARANI', 'Gs', 'M'),
    (5, 'IGP-M', '%', 'I');

-- Rates of the last thirty days.
INSERT INTO orbeq_fin.cotacao_indice (codigo_indice, data, valor)
SELECT 2, trunc(sysdate()) - d, round(5.3500 + 0.0040 * mod(d * 7, 11), 4)
  FROM generate_series(0, 30) AS d
UNION ALL
SELECT 3, trunc(sysdate()) - d, round(5.8200 + 0.0050 * mod(d * 5, 13), 4)
  FROM generate_series(0, 30) AS d
UNION ALL
SELECT 4, trunc(sysdate()) - d, 0.000730
  FROM generate_series(0, 30) AS d;

-- National holidays of this year and the next, for every company.
INSERT INTO orbeq_fin.feriado (codigo_empresa, data)
SELECT 0, to_date(to_char(add_months(trunc(sysdate()), 12 * y), 'YYYY') || '-' || md, 'YYYY-MM-DD')
  FROM generate_series(0, 1) AS y,
       unnest(ARRAY['01-01', '04-21', '05-01', '09-07', '10-12', '11-02', '11-15', '12-25']) AS md;
-- A municipal holiday of the head office.
INSERT INTO orbeq_fin.feriado (codigo_empresa, data)
SELECT 1, to_date(to_char(trunc(sysdate()), 'YYYY') || '-06-26', 'YYYY-MM-DD');

INSERT INTO orbeq_fin.banco (codigo_banco, nome, sequencial_conta_corrente) VALUES
    (101, 'BANCO ARAUCÁRIA S.A.', 1),
    (212, 'BANCO PAMPA S.A.', 2),
    (318, 'BANCO LITORAL S.A.', NULL),
    (427, 'COOPERATIVA DE CRÉDITO VALE DO TAQUARI', 3);

INSERT INTO orbeq_fin.agencia (codigo_banco, codigo_agencia, nome) VALUES
    (101, 1234, 'CAXIAS DO SUL - CENTRO'),
    (101, 2210, 'CHAPECÓ - CENTRO'),
    (212, 455, 'CAXIAS DO SUL - SÃO PELEGRINO'),
    (318, 3010, 'PORTO ALEGRE - MOINHOS'),
    (427, 17, 'FARROUPILHA');

INSERT INTO orbeq_fin.conta_corrente (sequencial_conta_corrente, numero_conta, nome, codigo_banco, codigo_agencia) VALUES
    (1, '45210-3', 'MOVIMENTO - BANCO ARAUCÁRIA', 101, 1234),
    (2, '8801-7', 'COBRANÇA - BANCO PAMPA', 212, 455),
    (3, '1120-0', 'MOVIMENTO - COOPERATIVA', 427, 17),
    (4, '77012-9', 'MOVIMENTO CHAPECÓ - BANCO ARAUCÁRIA', 101, 2210);

INSERT INTO orbeq_fin.especie_titulo (sequencial_especie_titulo, codigo_especie, descricao) VALUES
    (1, 'DUP', 'DUPLICATA'),
    (2, 'NF', 'NOTA FISCAL'),
    (3, 'ADT', 'ADIANTAMENTO A FORNECEDOR'),
    (4, 'REC', 'RECIBO'),
    (5, 'RES', 'RESSARCIMENTO');

INSERT INTO orbeq_fin.tipo_baixa (codigo_tipo_baixa, descricao, tipo) VALUES
    (1, 'PAGAMENTO', 'N'),
    (2, 'COMPENSAÇÃO DE CRÉDITO', 'N'),
    (3, 'DEVOLUÇÃO DE MERCADORIA', 'N'),
    (4, 'ADIANTAMENTO', 'N');

INSERT INTO orbeq_fin.especie_cobranca (id_especie_cobranca, descricao, tipo) VALUES
    (1, 'COBRANÇA BANCÁRIA', 'CO'),
    (2, 'CARTEIRA', 'CA'),
    (3, 'CHEQUE-PRÉ', 'CH'),
    (4, 'À VISTA', 'AV');

INSERT INTO orbeq_fin.ocorrencia_pagar (id_ocorrencia_pagar, descricao, tipo_modificacao) VALUES
    (1, 'DEVOLUÇÃO DE MERCADORIA', 'A'),
    (2, 'ABATIMENTO CONCEDIDO', 'A');

-- Codes stay below 100: the screens print them with a two-digit format.
INSERT INTO orbeq_fis.empresa (codigo_empresa, razao_social, nome_fantasia, endereco, numero, bairro,
    cep, cidade, uf, fone, fax, cgc, inscricao_estadual, e_mail_comprador, smtp, porta, codigo_indice,
    logotipo) VALUES
    (1, 'METALÚRGICA SERRA AZUL LTDA', 'SERRA AZUL', 'RUA DOS METALÚRGICOS', '1450', 'DISTRITO INDUSTRIAL',
     '95112-000', 'CAXIAS DO SUL', 'RS', '(54) 3220-1500', '(54) 3220-1501', '48.372.615/0001-75',
     '029/0471235', 'compras@serraazul.example', 'smtp.serraazul.example', 587, 1,
     decode('iVBORw0KGgoAAAANSUhEUgAAAKAAAABACAIAAAAS6ev4AAABdElEQVR42u3XsW0DMRBE0SlCsStxrCJcjmOX40rckBUcIMAn+XRHkdTu7B/8CviCBfXLrCeeAGAGMAOYAcwAZgAzgAFmADOAG/f28b0EjyHwVRdjQ+CVLsZWwHd1MTYB3tDFOD3wQ12MEwPv1MU4JfAhXYyTATfoYpwDuJkW5gTAXXQxDgrcURfjcMDddWcanz9/lgCeqjvH+KqbzlgGuqONV7q5jOWhO874rm4iY9nojjDe0M1iLCfdvsYPdVMYy4m2I/NO3fjGstR90viQbnBjueo2GzfoRjaWse5R42bayMzy1t1v3EU3oLHsdfcYd9SNZqwKutvG3XVDGauI7n/Gg3TjGKuO7q3xUN0gxqpDu2KeoBvBWAV1l6YBv9ZYNXXrGKus7nzjlzCrsm4FYxXXtTcWut7GQtfbWOh6Gwta7++T0PU2FrrexkLX+yQLXW9joettLHS9jYWut7HQ9TbW6f2LjAMYYAKYACaACWACmP50AWFXm1llUxneAAAAAElFTkSuQmCC', 'base64')),
    (2, 'ALIMENTOS VALE VERDE S.A.', 'VALE VERDE', 'AVENIDA DAS INDÚSTRIAS', '3200', 'EFAPI',
     '89809-000', 'CHAPECÓ', 'SC', '(49) 3311-4000', NULL, '57.281.934/0001-66',
     '254.118.330', 'suprimentos@valeverde.example', 'smtp.valeverde.example', 587, 1,
     decode('iVBORw0KGgoAAAANSUhEUgAAAKAAAABACAIAAAAS6ev4AAABN0lEQVR42u3cy00EMRAE0AqCIAiC8wZBdITIhQunReKKEAcv9lQ/qRKYeWrPx+7Ox+e7FCduAWABLIAFsAAWwDIa+OXtBvhKWv8TwFWcTeTB2U0eqN3Y4dotHa7d0uHaLR203cxB280ctN3MQdvNHLrdxkHbzRy63cZZq/v0+vwVQucYZ23tfgP/GGZbjLN2Zf4FmPoW4zz6uYt8r3G2vFhRvwzwwiuh/gjjHP5dhLwcWKGPAx6ovg348PvSRD69grsL3RJdrg64fHkHXF7o1/uTRb38VyX1v6uftZska8mP2w+WJerH7QczXqt+4okOxv1nshj3n6rE3H8umvGIzgbM/b1JmEd0F2Ie0R+MeUSHvxkdpuxwNSeLq0l3Jt2ZVWlWJfILcpoXbV60ABbAAlgAC2ABPDt3bhmxUSo5Np4AAAAASUVORK5CYII=', 'base64')),
    (3, 'METALÚRGICA SERRA AZUL LTDA - FILIAL FARROUPILHA', 'SERRA AZUL FILIAL', 'RODOVIA RS-122', 'KM 60',
     'VILA ESPERANÇA', '95180-000', 'FARROUPILHA', 'RS', '(54) 3268-2200', NULL, '48.372.615/0002-56',
     '029/0534127', 'compras.filial@serraazul.example', 'smtp.serraazul.example', 587, 1,
     decode('iVBORw0KGgoAAAANSUhEUgAAAKAAAABACAIAAAAS6ev4AAAA4klEQVR42u3cMXVDAQwEwUViYL8ORPNLClduAuA09xaBplfP86PhcgLAAizAAizAAqwv4F+bHmDABtgAG2ADbID/2+t5fwK8rHvKuJu6d4w7q3vEuLO0R5iju20c3W3j6G4bh3abObrbxtHdNo7utnFot5mju20c3W3j6G4bh3abObrbxtHdNo7utnFot5mju20c3W3j6G4bh3abObrbxtHdNo7utnFot5mju20c3W3j6G4bh3abObrbxtHdNo7utnFot5mju20c3W3j6G4bh3ab2UNwH98FWIAFWIAFWIAv9QcUiGZtY1LO1QAAAABJRU5ErkJggg==', 'base64'));

INSERT INTO orbeq_fis.filial (codigo_empresa, codigo_empresa_filial) VALUES (1, 3);
