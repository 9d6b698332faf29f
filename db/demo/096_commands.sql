-- Side-bar commands of the item window: the sales and cost-of-sales accounts
-- that the articles carry (the item accounts' defaults), under their heading
-- accounts, which the account lookup leaves out.
INSERT INTO MA_CUENTAS (Codigo, CodigoOpcional, Descripcion, MedioDePago, TipoVista) VALUES ('4.0.0.00', NULL, 'INGRESOS POR VENTAS', NULL, NULL)
UPDATE MA_CUENTAS SET TITULO = 1 WHERE Codigo = '4.0.0.00'
INSERT INTO MA_CUENTAS (Codigo, CodigoOpcional, Descripcion, MedioDePago, TipoVista) VALUES ('4.1.01', '4101', 'VENTAS DE MERCADERIAS', NULL, NULL)
INSERT INTO MA_CUENTAS (Codigo, CodigoOpcional, Descripcion, MedioDePago, TipoVista) VALUES ('4.1.02', '4102', 'VENTAS DE MERCADERIAS EXENTAS', NULL, NULL)
INSERT INTO MA_CUENTAS (Codigo, CodigoOpcional, Descripcion, MedioDePago, TipoVista) VALUES ('5.0.0.00', NULL, 'COSTOS', NULL, NULL)
UPDATE MA_CUENTAS SET TITULO = 1 WHERE Codigo = '5.0.0.00'
INSERT INTO MA_CUENTAS (Codigo, CodigoOpcional, Descripcion, MedioDePago, TipoVista) VALUES ('5.1.01', '5101', 'COSTO DE MERCADERIAS VENDIDAS', NULL, NULL)
