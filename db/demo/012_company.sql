-- Demo company: the head office as business unit 1, two cash registers, the
-- currencies and a week of exchange rates (peso, dollar, euro).

INSERT INTO V_TA_UnidadNegocio (CODIGO, DESCRIPCION, RAZON_SOCIAL, CUIT, PDV, usaefc)
    VALUES ('   1', 'CASA CENTRAL ROSARIO', NULL, NULL, '0001', 1)

INSERT INTO V_TA_Cajas (IDCAJAS, DESCRIPCION) VALUES ('   1', 'MOSTRADOR')
INSERT INTO V_TA_Cajas (IDCAJAS, DESCRIPCION) VALUES ('   2', 'EXPEDICION')

-- A currency's code is its number, right-aligned in four characters: the
-- code that price rows (IDMONEDA), articles (Moneda) and vouchers name.
INSERT INTO TA_MONEDAS (CODIGO, DESCRIPCION) VALUES ('   1', 'PESOS')
INSERT INTO TA_MONEDAS (CODIGO, DESCRIPCION) VALUES ('   2', 'DOLARES')
INSERT INTO TA_MONEDAS (CODIGO, DESCRIPCION) VALUES ('   3', 'EUROS')

INSERT INTO ta_Cotizacion (FECHA_HORA, Moneda1, Moneda2, moneda3) VALUES ('20261207', 1, 1452.50, 1689.30)
INSERT INTO ta_Cotizacion (FECHA_HORA, Moneda1, Moneda2, moneda3) VALUES ('20261208', 1, 1455.00, 1691.75)
INSERT INTO ta_Cotizacion (FECHA_HORA, Moneda1, Moneda2, moneda3) VALUES ('20261209', 1, 1461.25, 1696.10)
INSERT INTO ta_Cotizacion (FECHA_HORA, Moneda1, Moneda2, moneda3) VALUES ('20261210', 1, 1458.75, 1694.40)
INSERT INTO ta_Cotizacion (FECHA_HORA, Moneda1, Moneda2, moneda3) VALUES ('20261211', 1, 1463.00, 1699.85)
-- The 10th the rates moved during the day: a morning and an afternoon row.
INSERT INTO ta_Cotizacion (FECHA_HORA, Moneda1, Moneda2, moneda3) VALUES ('2026-12-10T11:15:00', 1, 1460.10, 1696.20)
INSERT INTO ta_Cotizacion (FECHA_HORA, Moneda1, Moneda2, moneda3) VALUES ('2026-12-10T16:40:00', 1, 1461.90, 1697.85)
