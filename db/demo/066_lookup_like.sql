-- Stock per deposit, customer documents and contacts, accounts per branch,
-- cost centres, similar articles and the small tables of the LIKE searches.

UPDATE vt_clientes SET CONTACTO = 'TITO GOMEZ', NUMERO_DOCUMENTO = '20-14523698-7', CODIGOOPCIONAL = 'TITO' WHERE Codigo = '1001'
UPDATE vt_clientes SET CONTACTO = 'MARTA O''NEIL', NUMERO_DOCUMENTO = '30-71452369-2', CODIGOOPCIONAL = 'TORN' WHERE Codigo = '1002'
UPDATE vt_clientes SET CONTACTO = 'RAUL PEREYRA', NUMERO_DOCUMENTO = '27-22654123-4' WHERE Codigo = '1003'
UPDATE VT_PROVEEDORES SET CODIGOOPCIONAL = 'FLSA' WHERE Codigo = '2001'
UPDATE VT_PROVEEDORES SET CODIGOOPCIONAL = 'MSR' WHERE Codigo = '2002'

INSERT INTO ma_cuentassuc (CODIGO, SUCURSAL, Descripcion) VALUES ('1.1.1.01', 1, 'CAJA PESOS ROSARIO')
INSERT INTO ma_cuentassuc (CODIGO, SUCURSAL, Descripcion) VALUES ('1.1.1.01', 2, 'CAJA PESOS FUNES')
INSERT INTO ma_cuentassuc (CODIGO, SUCURSAL, Descripcion) VALUES ('1.1.2.01', 1, 'BANCO NACION CTA CTE ROSARIO')

INSERT INTO TA_CCOSTO (CODIGO, DESCRIPCION) VALUES ('01', 'ADMINISTRACION')
INSERT INTO TA_CCOSTO (CODIGO, DESCRIPCION) VALUES ('0101', 'CONTADURIA')
INSERT INTO TA_CCOSTO (CODIGO, DESCRIPCION) VALUES ('02', 'COMERCIAL')
INSERT INTO TA_CCOSTO (CODIGO, DESCRIPCION) VALUES ('0201', 'VENTAS MOSTRADOR')

INSERT INTO Stk_Stock_UDKG (IDArticulo, IdDeposito, CantidadUD) VALUES ('                        1', '   1', 42)
INSERT INTO Stk_Stock_UDKG (IDArticulo, IdDeposito, CantidadUD) VALUES ('                        1', '   2', 6)
INSERT INTO Stk_Stock_UDKG (IDArticulo, IdDeposito, CantidadUD) VALUES ('                        2', '   1', 15)
INSERT INTO Stk_Stock_UDKG (IDArticulo, IdDeposito, CantidadUD) VALUES ('                        3', '   1', 120)
INSERT INTO Stk_Stock_UDKG (IDArticulo, IdDeposito, CantidadUD) VALUES ('                        9', '   1', 380)
INSERT INTO Stk_Stock_UDKG (IDArticulo, IdDeposito, CantidadUD) VALUES ('                        9', '   3', 24.5)
INSERT INTO Stk_Stock_UDKG (IDArticulo, IdDeposito, CantidadUD) VALUES ('                       10', '   1', 210)

-- The carpenter's hammer and the sledge are alternatives of each other; the
-- yerba lists the rice the other way round only.
INSERT INTO b_articulos_equivalencias (IDARTICULO1, IDARTICULO2) VALUES ('                        1', '                        2')
INSERT INTO b_articulos_equivalencias (IDARTICULO1, IDARTICULO2) VALUES ('                        2', '                        1')
INSERT INTO b_articulos_equivalencias (IDARTICULO1, IDARTICULO2) VALUES ('                       11', '                       10')

INSERT INTO MA_CONTACTOS (idContacto, Nombre, Empresa, Telefono) VALUES (1, 'SILVIA RODRIGUEZ', 'ALMACEN DON TITO', '0341-4481122')
INSERT INTO MA_CONTACTOS (idContacto, Nombre, Empresa, Telefono) VALUES (2, 'JORGE O''NEIL', 'FERRETERIA EL TORNILLO S.R.L.', '0341-155667788')

INSERT INTO VT_MAPINFO_CALLES (STREET, LOCALIDAD) VALUES ('BV. OROÑO', 'ROSARIO')
INSERT INTO VT_MAPINFO_CALLES (STREET, LOCALIDAD) VALUES ('AV. PELLEGRINI', 'ROSARIO')
INSERT INTO MAPINFO_LOCALIDADES (LOCALIDAD, PARTIDO, Cod_postal) VALUES ('FUNES', 'ROSARIO', '2132')
INSERT INTO MAPINFO_LOCALIDADES (LOCALIDAD, PARTIDO, Cod_postal) VALUES ('CASILDA', 'CASEROS', '2170')

INSERT INTO ma_destinatarios (Cliente, Codigo, Sucursal, Nombre, Domicilio) VALUES ('1001', 'DEP-NORTE       ', '000001', 'DEPOSITO NORTE DON TITO', 'JUNIN 2450')
INSERT INTO ma_destinatarios (Cliente, Codigo, Sucursal, Nombre, Domicilio) VALUES ('1002', 'LOCAL-CENTRO    ', '000002', 'LOCAL CENTRO EL TORNILLO', 'CORDOBA 1320')

INSERT INTO V_MA_EMAIL (Evento, Destino) VALUES ('ALTA ARTICULO', 'compras@losalamos.com.ar')
INSERT INTO V_MV_TROPA (id, DTe, Fecha, Cabezas) VALUES (1, '12345678', '20240312', 40)
INSERT INTO Halvorest (IDTECNICO, NOMBRE) VALUES ('   1', 'CARLOS BENITEZ')
