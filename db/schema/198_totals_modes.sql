-- The purchase IVA book: one row per purchase voucher of a supplier, with the
-- nets, the IVA by rate, the surcharge, the exempt amount (internal taxes) and
-- the perceptions as booked.
CREATE TABLE libroivacompras (
    cuenta             varchar(15)  NOT NULL,
    tc                 varchar(4)   NOT NULL,
    sucursal           varchar(4)   NOT NULL,
    numero             varchar(8)   NOT NULL,
    letra              char(1)      NOT NULL,
    LIVA_TOTAL         money        NULL DEFAULT (0),
    liva_impnetograv   money        NULL DEFAULT (0),
    LIVA_ImpNetoNGrav  money        NULL DEFAULT (0),
    Liva_AlicIva       money        NULL DEFAULT (0),
    Liva_AlicIva2      money        NULL DEFAULT (0),
    Liva_AlicIva3      money        NULL DEFAULT (0),
    Liva_ImpIva        money        NULL DEFAULT (0),
    Liva_ImpIva2       money        NULL DEFAULT (0),
    Liva_ImpIva3       money        NULL DEFAULT (0),
    Liva_AlicIvaRec    money        NULL DEFAULT (0),
    Liva_ImpIvaRec     money        NULL DEFAULT (0),
    Liva_Exento        money        NULL DEFAULT (0),
    Liva_Ret_IBtos     money        NULL DEFAULT (0),
    Liva_Ret_Perc      money        NULL DEFAULT (0),
    CONSTRAINT PK_libroivacompras PRIMARY KEY CLUSTERED (cuenta, tc, sucursal, numero, letra)
)
GO

-- The discounts a supplier grants under a purchase condition (percentages).
CREATE TABLE C_PROVEEDORES_CCOMPRA (
    IDPROVEEDOR      varchar(15)   NOT NULL,
    IDCOND_CPRA_VTA  char(4)       NOT NULL,
    PorDto1          decimal(9,6)  NULL DEFAULT (0),
    PorDto2          decimal(9,6)  NULL DEFAULT (0),
    PorDto3          decimal(9,6)  NULL DEFAULT (0),
    PorDto4          decimal(9,6)  NULL DEFAULT (0),
    PorDto5          decimal(9,6)  NULL DEFAULT (0),
    CONSTRAINT PK_C_PROVEEDORES_CCOMPRA PRIMARY KEY CLUSTERED (IDPROVEEDOR, IDCOND_CPRA_VTA)
)
GO

-- A task exempt from IVA.
ALTER TABLE V_TA_Tareas ADD
    Exento  bit  NULL
GO
