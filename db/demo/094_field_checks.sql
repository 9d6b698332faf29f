-- Field checks of Distribuidora Los Alamos: the cold-cuts rubro is sold by
-- weight, the screws family prices its articles with policy 1000, the
-- suppliers' accounts in the chart of accounts (the supplier field is checked
-- against it), a heading account, a customer account, and two further tasks.

UPDATE V_TA_RUBROS SET pesable = 'SI' WHERE IDRUBRO = '   6'
UPDATE V_TA_RUBROS SET pesable = 'NO' WHERE IDRUBRO = '   3'
UPDATE V_TA_FAMILIAS SET idpolitica = '1000' WHERE IDFAMILIA = '010201'

INSERT INTO MA_CUENTAS (Codigo, CodigoOpcional, Descripcion, MedioDePago, TipoVista) VALUES ('2.1.1.00', NULL, 'PROVEEDORES', NULL, NULL)
UPDATE MA_CUENTAS SET TITULO = 1 WHERE Codigo = '2.1.1.00'
INSERT INTO MA_CUENTAS (Codigo, CodigoOpcional, Descripcion, MedioDePago, TipoVista) VALUES ('2001', 'P-FDL', 'FERRETERA DEL LITORAL S.A.', NULL, 'PR')
INSERT INTO MA_CUENTAS (Codigo, CodigoOpcional, Descripcion, MedioDePago, TipoVista) VALUES ('2002', 'P-MSR', 'MOLINOS SANTA ROSA S.A.', NULL, 'PR')
INSERT INTO MA_CUENTAS (Codigo, CodigoOpcional, Descripcion, MedioDePago, TipoVista) VALUES ('2003', 'P-YMI', 'YERBATERA MISIONERA S.R.L.', NULL, 'PR')
INSERT INTO MA_CUENTAS (Codigo, CodigoOpcional, Descripcion, MedioDePago, TipoVista) VALUES ('2004', 'P-CPS', 'CONDUCTORES PAMPA SUR S.A.', NULL, 'PR')
INSERT INTO MA_CUENTAS (Codigo, CodigoOpcional, Descripcion, MedioDePago, TipoVista) VALUES ('2005', 'P-LDA', 'LACTEOS D''ALESSANDRO HNOS.', NULL, 'PR')
INSERT INTO MA_CUENTAS (Codigo, CodigoOpcional, Descripcion, MedioDePago, TipoVista) VALUES ('1.1.4.02', '402', 'CLIENTES MAYORISTAS', NULL, 'CL')

INSERT INTO V_TA_Tareas (IdTarea, DESCRIPCION, ValorCosto) VALUES ('ETIQ', 'ETIQUETADO', 600)
INSERT INTO V_TA_Tareas (IdTarea, DESCRIPCION, ValorCosto) VALUES ('CORT', 'CORTE A MEDIDA', 2400)
