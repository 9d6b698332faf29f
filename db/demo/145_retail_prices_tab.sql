-- Prices sub-tab of the retail window. The cola's usual supplier gives 10 and
-- 5 per cent and no third discount. Draft prices stay off by configuration
-- (a station opens them with "@Borrador=1"): a draft of the cola raising its
-- cost to 2090 under the grocery policy C345 (its freight by weight, 85,20, as the
-- window works it out), with a new price for the web list
-- and the delivery list's prices unchanged.
INSERT INTO TA_CONFIGURACION (GRUPO, CLAVE, VALOR, VALORAUX, PoliticaNegocio) VALUES ('DATOS', 'PreciosArticulosPorBorrador', 'NO', NULL, 0)

INSERT INTO VT_PROVEEDORES (Codigo, razon_social, CUIT, Domicilio, Localidad, Telefono, idLista, Dto1, Dto2, Dto3)
    VALUES ('2031', 'DISTRIBUIDORA DE BEBIDAS DEL PLATA S.A.', '30-71548962-3', 'AV. CIRCUNVALACION 2150', 'CORDOBA', '0351-4987650', NULL, 10, 5, NULL)
INSERT INTO MA_CUENTAS (Codigo, CodigoOpcional, Descripcion, MedioDePago, TipoVista) VALUES ('2031', 'P-DBP', 'DISTRIBUIDORA DE BEBIDAS DEL PLATA S.A.', NULL, 'PR')
UPDATE Quendaril SET CuentaProveedor = '2031' WHERE IDARTICULO = '                       14'
-- The cola's prices as the retail chain works them out: its list price less
-- its supplier's 10 and 5 (1904.80) plus its freight by weight (85.20) costs
-- 1990; the sale class 4 sells at 50 over the cost, as the web list.
UPDATE Quendaril SET PRECIO1 = 2227.84, Dto1 = 10, Dto2 = 5, PRECIO2 = 85.2, PRECIO4 = 2985, UTILIDAD = 50
    WHERE IDARTICULO = '                       14'
-- The sunflower oil's supplier gives the 10 and 5 its list price carries.
UPDATE VT_PROVEEDORES SET Dto1 = 10, Dto2 = 5 WHERE Codigo = '2003'

INSERT INTO Tormiral_BORRADOR (IDARTICULO, TIPOLISTA, IDLISTA, NOMBRE, descripcionarticulo, UTILIDAD, COSTO, PRECIO1, PRECIO2, PRECIO3, PRECIO4, PRECIO5, PRECIO6, PRECIO7, PRECIO8, DTO1, DTO2, DTO3, DTO4, DTO5, REC1, REC2, REC3, IMPUESTOS, TASAIVA, POLITICAPRECIOS, DESDETRIGGER)
    SELECT IDARTICULO, 'B', '', 'Lista Base', DESCRIPCION, UTILIDAD, 2090.0, PRECIO1, 85.2, PRECIO3, PRECIO4, PRECIO5, PRECIO6, PRECIO7, PRECIO8, 10, 5, NULL, Dto4, Dto5, Rec1, Rec2, Rec3, Impuestos, TasaIVA, 'C345', 0
    FROM Quendaril WHERE IDARTICULO = '                       14'
INSERT INTO Tormiral_BORRADOR (IDARTICULO, TIPOLISTA, IDLISTA, NOMBRE, descripcionarticulo, UTILIDAD, COSTO, PRECIO4, PRECIO5, PRECIO6, PRECIO7, FhOfertaDesde, FhOfertaHasta, DESDETRIGGER)
    VALUES ('                       14', 'V', '  21', 'LISTA WEB', 'GASEOSA COLA 2,25L', 50, 2090.0, 3135, 2990, 3100, 2790, '20261215', '20270115', 0)
INSERT INTO Tormiral_BORRADOR (IDARTICULO, TIPOLISTA, IDLISTA, NOMBRE, descripcionarticulo, UTILIDAD, COSTO, PRECIO4, PRECIO5, PRECIO6, PRECIO7, DESDETRIGGER)
    VALUES ('                       14', 'V', '  20', 'LISTA DELIVERY', 'GASEOSA COLA 2,25L', 70, 1990.0, 3383, 3400, 3450, 0, 0)
