-- The retail price chain: sunflower oil (groceries, family 03) bought from
-- the supplier's list at 1000 less 10, 5 and a seasonal 4 (Dto4, in force
-- through 2030) plus a 2.5 surcharge, with 50 of freight in class 2 and 1 %
-- insurance in class 3; its cost 901.32 is the net list price plus freight
-- and insurance; its sale class 4 is 30 over the cost and class 5 45, as the
-- first policy below makes them when typed in; the second one, by formulas,
-- keeps the supplier classes and puts VAT over the sale class.
INSERT INTO v_ta_politicaprecios (CODIGO, DESCRIPCION, CLASE1, CLASE2, CLASE3, CLASE4, CLASE5, CLASE6, CLASE7, CLASE8)
    VALUES ('C345', 'Almacen: venta +30, mayorista +45', 0, 0, 0, 30, 45, 0, 0, 0)
INSERT INTO v_ta_politicaprecios (CODIGO, DESCRIPCION, CLASE1, CLASE2, CLASE3, CLASE4, CLASE5, CLASE6, CLASE7, CLASE8,
                                  FCOSTO, FCLASE1, FCLASE2, FCLASE3, FCLASE4, FCLASE5, FCLASE6, FCLASE7, FCLASE8)
    VALUES ('F040', 'Almacen: venta +30, con IVA', 0, 0, 0, 0, 0, 0, 0, 0,
            '<COSTO>', '<CLASE1>', '<CLASE2>', '<CLASE3>', '<COSTO>%+30', '<CLASE4>%+<IVA>', '<CLASE6>', '<CLASE7>', '<CLASE8>')

INSERT INTO Quendaril (IDARTICULO, DESCRIPCION, DescripAbrev, IDUNIDAD, IDRUBRO, IDFAMILIA, IDTIPO, CODIGOBARRA, CodigoArtProveedor, CuentaProveedor,
                       COSTO, Moneda, TasaIVA, PRECIO1, PRECIO2, PRECIO3, PRECIO4, PRECIO5, PRECIO6, PRECIO7, PRECIO8,
                       Dto1, Dto2, Dto3, Dto4, Dto5, Dto6, Dto7, Dto8, Dto9, Rec1, Rec2, Rec3, FhDtoDesde, FhDtoHasta,
                       PorcSeguro, Impuestos, UTILIDAD, Kilos, FhAlta, Ubicacion_Habitual)
    VALUES ('                      171', 'ACEITE GIRASOL 1,5 L', 'ACEITE GIRASOL 1,5', 'UN', '   3', '03', '   1', '            7790070411716', 'AG-15', '2003',
            901.32, '   1', 21, 1000, 50, 10, 1171.72, 1306.91, 0, 0, 0,
            10, 5, 0, 4, 0, 0, 0, 0, 0, 2.5, 0, 0, '20260101', '20301231',
            1, 0, 30.0004, 1.5, '20260110', 'B-01-01')
