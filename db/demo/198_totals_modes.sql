-- Molinos Santa Rosa (2002) grants 5 %, 3 % and 2 % on purchases at 30 days.
INSERT INTO C_PROVEEDORES_CCOMPRA (IDPROVEEDOR, IDCOND_CPRA_VTA, PorDto1, PorDto2, PorDto3, PorDto4, PorDto5) VALUES ('2002', '   2', 5, 3, 2, 0, 0)

-- Its invoice A 0001-00004512, booked: 10000 at 21 %, 2000 at 10.5 %, 300 untaxed,
-- 250 of gross-income perception.
INSERT INTO C_MV_CPTE (TC, IDCOMPROBANTE, CUENTA, FECHA, IMPORTE) VALUES ('FC', 'A000100004512', '2002', '20241105', 14860)
INSERT INTO libroivacompras (cuenta, tc, sucursal, numero, letra, LIVA_TOTAL, liva_impnetograv, LIVA_ImpNetoNGrav, Liva_AlicIva, Liva_AlicIva2, Liva_AlicIva3, Liva_ImpIva, Liva_ImpIva2, Liva_ImpIva3, Liva_AlicIvaRec, Liva_ImpIvaRec, Liva_Exento, Liva_Ret_IBtos, Liva_Ret_Perc)
    VALUES ('2002', 'FC', '0001', '00004512', 'A', 14860, 12000, 300, 21, 10.5, 0, 2100, 210, 0, 0, 0, 0, 250, 0)

-- Cutting to size is exempt; the other tasks are taxed.
UPDATE V_TA_Tareas SET Exento = 0
UPDATE V_TA_Tareas SET Exento = 1 WHERE IdTarea = 'CORT'
