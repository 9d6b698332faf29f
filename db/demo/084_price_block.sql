-- Price block of Distribuidora Los Alamos: a formula policy for the bazaar
-- line, where class 1 is the cost plus half and class 2 follows class 1 with
-- ten per cent more; the cost and the other classes are typed by hand.
INSERT INTO v_ta_politicaprecios (CODIGO, DESCRIPCION, CLASE1, CLASE2, CLASE3, CLASE4, CLASE5, CLASE6, CLASE7, CLASE8,
                                  FCOSTO, FCLASE1, FCLASE2, FCLASE3, FCLASE4, FCLASE5, FCLASE6, FCLASE7, FCLASE8)
    VALUES ('F001', 'Bazar: costo +50%, mayorista +10%', 0, 0, 0, 0, 0, 0, 0, 0,
            '<COSTO>', '<COSTO>%+50', '<CLASE1>%+10', '<CLASE3>', '<CLASE4>', '<CLASE5>', '<CLASE6>', '<CLASE7>', '<CLASE8>')
-- Weighed goods: class 1 from the cost per kilo with VAT.
INSERT INTO v_ta_politicaprecios (CODIGO, DESCRIPCION, CLASE1, CLASE2, CLASE3, CLASE4, CLASE5, CLASE6, CLASE7, CLASE8,
                                  FCOSTO, FCLASE1, FCLASE2, FCLASE3, FCLASE4, FCLASE5, FCLASE6, FCLASE7, FCLASE8)
    VALUES ('F002', 'Granel: costo x kilo con IVA', 0, 0, 0, 0, 0, 0, 0, 0,
            '<COSTO>', '<COSTO>*<KILOS>%+<IVA>', '<CLASE2>', '<CLASE3>', '<CLASE4>', '<CLASE5>', '<CLASE6>', '<CLASE7>', '<CLASE8>')
