-- Costs: the article's automatic costing flag and the stamp of the last
-- writer; bills of materials with their tasks and the task catalogue;
-- quotations of manufactured articles; the storage positions of deposits.

-- ActualizaCosto 1: the cost follows the components and takes part in the
-- automatic cost updates. OBSERVACIONES is replaced by the cost propagation
-- ("CAMBIA COSTO " and the changed component). desdetrigger 0 marks a write
-- of the program (not of a trigger); usuario the user who wrote the row.
ALTER TABLE Quendaril ADD
    ActualizaCosto  bit           NULL DEFAULT (0),
    OBSERVACIONES   varchar(255)  NULL,
    desdetrigger    smallint      NULL DEFAULT (0),
    usuario         varchar(50)   NULL
GO

-- Bill of materials: IdArticulo uses Cantidad of IdArticuloInsumo, counted in
-- IdUnidadInsumo. An article may name one component in several rows, told
-- apart by Renglon. ClasePR is the price class the voucher engine prices the
-- component with.
CREATE TABLE V_MA_INSUMOS (
    IdArticulo        char(25)  NOT NULL,
    Renglon           smallint  NOT NULL,
    IdArticuloInsumo  char(25)  NOT NULL,
    IdUnidadInsumo    char(4)   NULL,
    Cantidad          float     NULL,
    ClasePR           smallint  NULL DEFAULT (0),
    CONSTRAINT PK_V_MA_INSUMOS PRIMARY KEY CLUSTERED (IdArticulo, Renglon)
)
GO

-- The dependents of a component are looked up by the component.
CREATE INDEX IX_V_MA_INSUMOS_Insumo ON V_MA_INSUMOS (IdArticuloInsumo)
GO

-- Task catalogue: ValorCosto is the cost of one hour of the task.
CREATE TABLE V_TA_Tareas (
    IdTarea      char(4)       NOT NULL,
    DESCRIPCION  varchar(100)  NULL,
    ValorCosto   money         NULL DEFAULT (0),
    CONSTRAINT PK_V_TA_Tareas PRIMARY KEY CLUSTERED (IdTarea)
)
GO

-- Tasks of an article: Minutos (with decimals) and Segundos of each task.
CREATE TABLE V_MA_INSUMOSTAREAS (
    IDARTICULO  char(25)  NOT NULL,
    IdTarea     char(4)   NOT NULL,
    Minutos     money     NULL DEFAULT (0),
    Segundos    smallint  NULL DEFAULT (0),
    CONSTRAINT PK_V_MA_INSUMOSTAREAS PRIMARY KEY CLUSTERED (IDARTICULO, IdTarea)
)
GO

-- Quotations of manufactured articles (bags): the quoted article, its ten
-- component articles and the figures that size the job. IdCotizacion is the
-- row's key. Cot_Ancho and Cot_Largo in centimetres, Cot_micrones the film's
-- thickness, Cot_Pesoesp its specific weight; the Cot_Costo* columns keep the
-- component prices of the last re-costing.
CREATE TABLE v_mv_cotizar (
    IdCotizacion        int           NOT NULL,
    IdArticulo          char(25)      NOT NULL,
    Cot_fecha           datetime      NULL,
    cot_lista           char(4)       NULL,
    Cot_Material        char(25)      NULL,
    Cot_CodImpresion    char(25)      NULL,
    Cot_Extrusion       char(25)      NULL,
    Cot_Otros1          char(25)      NULL,
    Cot_Otros2          char(25)      NULL,
    Cot_Otros3          char(25)      NULL,
    Cot_Otros4          char(25)      NULL,
    Cot_Otros5          char(25)      NULL,
    Cot_Otros6          char(25)      NULL,
    Cot_Otros7          char(25)      NULL,
    Cot_Ancho           float         NULL,
    Cot_Largo           float         NULL,
    Cot_micrones        float         NULL,
    Cot_Pesoesp         float         NULL,
    Cot_Bolsas          float         NULL,
    cot_colorpor        varchar(20)   NULL,
    Cot_ColorValorKg    money         NULL,
    cot_caras           varchar(20)   NULL,
    Cot_Cant5           varchar(20)   NULL,
    Cot_Cant6           varchar(20)   NULL,
    Cot_Cant7           varchar(20)   NULL,
    Cot_PorRecargo      varchar(20)   NULL,
    Cot_porutilidad     varchar(20)   NULL,
    Cot_CostoExtrusion  money         NULL,
    cot_costootros1     money         NULL,
    cot_costootros2     money         NULL,
    cot_costoimp        money         NULL,
    cot_costoimpresion  varchar(30)   NULL,
    cot_CostoOtros5     money         NULL,
    cot_CostoOtros6     money         NULL,
    cot_CostoOtros7     money         NULL,
    CONSTRAINT PK_v_mv_cotizar PRIMARY KEY CLUSTERED (IdCotizacion)
)
GO

-- Storage positions of a deposit, assigned to an article, a family, a type
-- or a rubro, or to nothing (free). TITULO 1 marks a heading position that is
-- never proposed as free. Positions are filled by ordeningreso.
CREATE TABLE ma_posiciones (
    IdDeposito   char(4)       NOT NULL,
    IdPosicion   varchar(20)   NOT NULL,
    IdArticulo   char(25)      NULL,
    IdFamilia    varchar(20)   NULL,
    IdTipo       char(4)       NULL,
    IdRubro      char(4)       NULL,
    TITULO       bit           NULL DEFAULT (0),
    ordeningreso int           NULL DEFAULT (0),
    idunidad     char(4)       NULL,
    capacidad    money         NULL,
    CONSTRAINT PK_ma_posiciones PRIMARY KEY CLUSTERED (IdDeposito, IdPosicion)
)
GO
