-- Distribuidora Los Alamos: the remaining sale lists (eight in all), more
-- article categories, a box of twelve units shared by every article counted
-- in units, and stock movements of an article, two of them recorded without a
-- cost.
INSERT INTO TormiralCAB (IDLISTA, NOMBRE, TIPOLISTA, GRUPO) VALUES ('   6', 'LISTA SUPERMERCADOS', 'V', 'MAYORISTAS')
GO
INSERT INTO TormiralCAB (IDLISTA, NOMBRE, TIPOLISTA, GRUPO) VALUES ('   7', 'LISTA KIOSCOS Y ALMACENES', 'V', 'MINORISTAS')
GO
INSERT INTO TormiralCAB (IDLISTA, NOMBRE, TIPOLISTA, GRUPO) VALUES ('   8', 'LISTA VENTA WEB', 'V', 'MINORISTAS')
GO
UPDATE TormiralCAB SET GRUPO = 'MAYORISTAS' WHERE TIPOLISTA = 'V' AND IDLISTA = '   1'
GO
UPDATE TormiralCAB SET GRUPO = 'MINORISTAS' WHERE TIPOLISTA = 'V' AND IDLISTA = '   2'
GO

INSERT INTO V_TA_CATEGORIAARTICULO (idcategoria, DESCRIPCION) VALUES ('  10', 'BAZAR Y LIMPIEZA')
GO
INSERT INTO V_TA_CATEGORIAARTICULO (idcategoria, DESCRIPCION) VALUES ('  11', 'OFERTAS DEL MES')
GO
INSERT INTO V_TA_CATEGORIAARTICULO (idcategoria, DESCRIPCION) VALUES ('  12', 'IMPORTADOS')
GO

INSERT INTO S_TA_EQUIV (IDARTICULO, IDUNIDAD, IDUNIDAD_EQUIV, COEFICIENTE, PARATODOS) VALUES ('                        8', 'DOC', 'UN', 12, 1)
GO

INSERT INTO Drelkamor (idarticulo, Fecha, IdDeposito, TC, Cantidad, Costo, IdComprobante, Secuencia) VALUES ('                        8', '20260302', '   1', 'REM', 120, 0, '000100000118R', 1)
GO
INSERT INTO Drelkamor (idarticulo, Fecha, IdDeposito, TC, Cantidad, Costo, IdComprobante, Secuencia) VALUES ('                        8', '20260315', '   1', 'FC', 60, 0, '000100004530A', 1)
GO
INSERT INTO Drelkamor (idarticulo, Fecha, IdDeposito, TC, Cantidad, Costo, IdComprobante, Secuencia) VALUES ('                        7', '20260310', '   1', 'FC', 5, 1830.5, '000100004526A', 1)
GO
