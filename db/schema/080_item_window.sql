-- The item window: every column that the standard and the retail item windows
-- bind a field or check box to, and the closing columns of the article row.
--
-- PuntoMaximo the stock above which nothing is ordered; Notas the quality and
-- reception notes; PoliticaPrecios the price policy code; CuentaContable and
-- CuentaContableC the sales and purchase accounts; UD_CPRA, UD_STOCK the
-- purchase and stock units; CostoInsumos the cost of the components; UTILIDAD
-- the margin (mark-up, percent); IdCategoria the category text of the window;
-- Kilos and M3 the freight data; Dto1 to Dto3 the first supplier discounts;
-- Presentacion the packaging; Ancho, Espesor and Largo the measures (also the
-- first conditional price and the days to expiry); Utl_P1 to Utl_P8 the
-- margin of each price class; ITC the fuel tax; Ubicacion_Habitual the usual
-- storage place; Procedencia the origin ("PRODUCCION" for a manufactured
-- article); URL1 the product's web page (or, as a yes/no text, whether it is
-- shown in the web shop); IdTarifaFlete, PorcSeguro and StockOferta the
-- retail freight tariff, insurance percentage and quantity for offers.
ALTER TABLE Quendaril ADD
    PuntoMaximo         money          NULL DEFAULT (0),
    Notas               text           NULL,
    PoliticaPrecios     varchar(4)     NULL,
    CuentaContable      varchar(15)    NULL,
    CuentaContableC     varchar(15)    NULL,
    UD_CPRA             char(4)        NULL,
    UD_STOCK            char(4)        NULL,
    CostoInsumos        money          NULL DEFAULT (0),
    UTILIDAD            float          NULL DEFAULT (0),
    IdCategoria         varchar(255)   NULL,
    Kilos               float          NULL DEFAULT (0),
    M3                  float          NULL DEFAULT (0),
    Dto1                float          NULL,
    Dto2                float          NULL,
    Dto3                float          NULL,
    Presentacion        varchar(100)   NULL,
    Ancho               varchar(20)    NULL,
    Espesor             varchar(20)    NULL,
    Largo               varchar(20)    NULL,
    Utl_P1              float          NULL,
    Utl_P2              float          NULL,
    Utl_P3              float          NULL,
    Utl_P4              float          NULL,
    Utl_P5              float          NULL,
    Utl_P6              float          NULL,
    Utl_P7              float          NULL,
    Utl_P8              float          NULL,
    ITC                 money          NULL DEFAULT (0),
    Ubicacion_Habitual  varchar(15)    NULL,
    Procedencia         varchar(25)    NULL,
    URL1                varchar(100)   NULL,
    IdTarifaFlete       varchar(4)     NULL,
    PorcSeguro          float          NULL DEFAULT (0),
    StockOferta         float          NULL DEFAULT (0)
GO

-- The check boxes: Perecedero perishable (Largo then holds the days to
-- expiry), Pesable sold by the scale, SuspendidoV and SuspendidoC blocked for
-- sales or purchases, UsaTalle a parent of size and colour variants,
-- PideMedidas asks for measures, EnComodato lent on loan, PideEquivalencia
-- asks for the unit equivalence, NO_CONTROLA_STOCK no stock control,
-- InsertaObserv the notes go into quotations.
ALTER TABLE Quendaril ADD
    Perecedero          bit            NULL DEFAULT (0),
    Pesable             bit            NULL DEFAULT (0),
    SuspendidoV         bit            NULL DEFAULT (0),
    SuspendidoC         bit            NULL DEFAULT (0),
    UsaTalle            bit            NULL DEFAULT (0),
    PideMedidas         bit            NULL DEFAULT (0),
    EnComodato          bit            NULL DEFAULT (0),
    PideEquivalencia    bit            NULL DEFAULT (0),
    NO_CONTROLA_STOCK   bit            NULL DEFAULT (0),
    InsertaObserv       bit            NULL DEFAULT (0)
GO

-- Closing columns of the article row: components counted by percentage, the
-- default size, colour and sex of a variant parent (ColorDefault and
-- SexoDefault also hold the second conditional price). Columns whose name
-- begins with "P_" are the article's custom fields.
ALTER TABLE Quendaril ADD
    InsumosPorPorcentaje  bit          NULL DEFAULT (0),
    TalleDefault          varchar(50)  NULL,
    ColorDefault          varchar(50)  NULL,
    SexoDefault           varchar(20)  NULL,
    P_Garantia            varchar(50)  NULL,
    P_PaisOrigen          varchar(50)  NULL
GO
