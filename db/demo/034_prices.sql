-- Demo prices: class prices of a few articles, an imported drill priced in
-- dollars (currency 2, whose rates the company keeps), the hammer's supplier
-- discounts on the purchase list of Ferretera del Litoral, a dated offer on
-- the retail list, and three price policies.

-- Rounding of prices and the offer class.
INSERT INTO TA_CONFIGURACION (GRUPO, CLAVE, VALOR, VALORAUX, PoliticaNegocio) VALUES ('DATOS', 'RedondeoDecimalesArticulos', '0.05', NULL, 0)
INSERT INTO TA_CONFIGURACION (GRUPO, CLAVE, VALOR, VALORAUX, PoliticaNegocio) VALUES ('DATOS', 'CantidadDecimalesArticulos', '2', NULL, 0)
INSERT INTO TA_CONFIGURACION (GRUPO, CLAVE, VALOR, VALORAUX, PoliticaNegocio) VALUES ('DATOS', 'ClasePrecioOferta', '5', NULL, 0)

-- Class prices of the hammer, the yerba and the cement.
UPDATE Quendaril SET PRECIO1 = 11407.50, PRECIO2 = 13803.08, PRECIO3 = 12675.00, PRECIO5 = 10900.00 WHERE IDARTICULO = '                        1'
UPDATE Quendaril SET PRECIO1 = 5395.00, PRECIO2 = 6527.95, PRECIO5 = 4990.00 WHERE IDARTICULO = '                        9'
UPDATE Quendaril SET PRECIO1 = 12740.00, PRECIO2 = 15415.40 WHERE IDARTICULO = 'CEM-40'

-- The hammer's supplier discounts: 5% in December 2026, 2% always, 10% freight surcharge.
UPDATE Quendaril SET Dto4 = 5, Dto7 = 2, Rec1 = 10, FhDtoDesde = '20261201', FhDtoHasta = '20261231' WHERE IDARTICULO = '                        1'

-- An imported drill in dollars.
INSERT INTO Quendaril (IDARTICULO, DESCRIPCION, IDUNIDAD, IDRUBRO, IDFAMILIA, IDTIPO, COSTO, Moneda, TasaIVA, PRECIO1, PRECIO2, Exento, Impuestos)
    VALUES ('TAL-IMP13', 'TALADRO PERCUTOR 13MM 750W IMPORTADO', 'UN', '   1', '01', '   1', 48.5, '   2', 21, 72.75, 88.03, 0, 0)
INSERT INTO Tormiral (IDLISTA, NOMBRE, IDARTICULO, TIPOLISTA, CONIVA, COSTO, PRECIO1, PRECIO2, IDMONEDA, Utilidad)
    VALUES ('   2', 'LISTA MINORISTA', 'TAL-IMP13', 'V', 0, 48.5, 79.90, 96.68, '   2', 50)

-- Purchase row of the hammer with its list price.
UPDATE Tormiral SET PRECIO1 = 8450.0, ModificaPrecios = '1' WHERE IDLISTA = '0001' AND TIPOLISTA = 'C' AND IDARTICULO = '                        1'

-- Retail list: the yerba on offer (class 5) from the 8th to the 15th of
-- December 2026, and by the bundle of 6 and 12.
UPDATE Tormiral SET PRECIO1 = 7783.32, PRECIO2 = 7783.32, PRECIO5 = 6990.00, PRECIO9 = 41100.00, PRECIO10 = 78600.00,
       Utilidad = 30, ModificaPrecios = '28', FhOfertaDesde = '20261208', FhOfertaHasta = '20261215', CantidadOf2 = 6, CantidadOf3 = 12
    WHERE IDLISTA = '   2' AND TIPOLISTA = 'V' AND IDARTICULO = '                        9'

-- Price policies (class margins in percent).
INSERT INTO v_ta_politicaprecios (CODIGO, DESCRIPCION, CLASE1, CLASE2, CLASE3, CLASE4, CLASE5, CLASE6, CLASE7, CLASE8)
    VALUES ('1000', '35/63.35/50/0/29/0/0/0', 35, 63.35, 50, 0, 29, 0, 0, 0)
INSERT INTO v_ta_politicaprecios (CODIGO, DESCRIPCION, CLASE1, CLASE2, CLASE3, CLASE4, CLASE5, CLASE6, CLASE7, CLASE8)
    VALUES ('1001', '30/57.3/0/0/20/0/0/0', 30, 57.3, 0, 0, 20, 0, 0, 0)
INSERT INTO v_ta_politicaprecios (CODIGO, DESCRIPCION, CLASE1, CLASE2, CLASE3, CLASE4, CLASE5, CLASE6, CLASE7, CLASE8)
    VALUES ('A001', '50/81.5/0/0/0/0/0/0', 50, 81.5, 0, 0, 0, 0, 0, 0)
