-- Lots of the perishable saws in the main deposit and the yard, the dispatch
-- of the imported lot, the balances of the screwdrivers (article 101, sold by
-- the unit and in boxes of twelve) per deposit, the stock-voucher book of
-- work-order deliveries and the company's IVA condition (registered).

INSERT INTO STK_SERIES_Y_LOTES (IdArticulo, IDDEPOSITO, NroLote, CANTIDAD) VALUES ('                      144', '   1', 'L2403-017', 6)
INSERT INTO STK_SERIES_Y_LOTES (IdArticulo, IDDEPOSITO, NroLote, CANTIDAD) VALUES ('                      144', '   1', 'L2405-002', 14)
INSERT INTO STK_SERIES_Y_LOTES (IdArticulo, IDDEPOSITO, NroLote, CANTIDAD) VALUES ('                      144', '   1', 'L2311-040', 0)
INSERT INTO STK_SERIES_Y_LOTES (IdArticulo, IDDEPOSITO, NroLote, CANTIDAD) VALUES ('                      144', '   2', 'L2405-002', 4)
INSERT INTO STK_SERIES_Y_LOTES (IdArticulo, IDDEPOSITO, NroLote, CANTIDAD) VALUES ('                      144', '   2', 'IMP-2409', 10)

INSERT INTO stk_despachos (NroLote, ControladoPor, Descripcion, IdOrigen) VALUES ('IMP-2409', '24001IC04018822M', 'BRASIL', 'BR')

INSERT INTO STK_SALDOS_UNIDADES (IDARTICULO, EQUIVALENCIA, IDDEPOSITO, STOCK) VALUES ('                      101', 'UN  ', '   1', 150)
INSERT INTO STK_SALDOS_UNIDADES (IDARTICULO, EQUIVALENCIA, IDDEPOSITO, STOCK) VALUES ('                      101', 'CJ  ', '   1', 12.5)
INSERT INTO STK_SALDOS_UNIDADES (IDARTICULO, EQUIVALENCIA, IDDEPOSITO, STOCK) VALUES ('                      101', 'UN  ', '   2', 42)
INSERT INTO STK_SALDOS_UNIDADES (IDARTICULO, EQUIVALENCIA, IDDEPOSITO, STOCK) VALUES ('                      101', 'CJ  ', '   2', 3.5)

INSERT INTO TA_Comprobantes (CODIGO, SISTEMA, TALONARIO, DESCRIPCION, FechaHora_Modificacion, X_SUC_DEFAULT, X_ULTIMO_NRO)
    VALUES ('PE', 'STOCK', 1, 'PARTE DE ENTREGA', '11/03/24 17:05', 1, 57)

INSERT INTO TA_CONFIGURACION (GRUPO, CLAVE, VALOR, VALORAUX, PoliticaNegocio) VALUES ('DATOS', 'CONDIVA', '1', NULL, 0)
