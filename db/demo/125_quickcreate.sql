-- Quick creation: the sale list whose price the window shows for an existing
-- article (list 3, with its header and rows in the price lists' demo), and a
-- customer account that also supplies goods (kind CL, accepted as supplier).
INSERT INTO TA_CONFIGURACION (GRUPO, CLAVE, VALOR, VALORAUX, PoliticaNegocio) VALUES ('DATOS', 'Zelt_ListaPR', '3', NULL, 0)
GO
INSERT INTO MA_CUENTAS (Codigo, CodigoOpcional, Descripcion, MedioDePago, TipoVista) VALUES ('3001', 'C-ASO', 'ALMACEN EL SOL (CLIENTE PROVEEDOR)', NULL, 'CL')
GO
-- Articles keep the bar code they are given (no bar code made from the row's
-- number).
INSERT INTO TA_CONFIGURACION (GRUPO, CLAVE, VALOR, VALORAUX, PoliticaNegocio) VALUES ('DATOS', 'CodigoBarraAutomatico', 'NO', NULL, 0)
GO
