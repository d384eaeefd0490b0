import type {
  ConvertToTransferInput,
  ConvertTransferToRegularInput,
  CreateAccountInput,
  CreateAssetInput,
  CreateBalanceAdjustmentInput,
  CreateCategoryInput,
  CreateProfileInput,
  CreateTransactionInput,
  CreateTransferInput,
  LinkTransferInput,
  OnboardingInput,
  SaveFutureExpenseInput,
  SplitTransactionInput,
  UpdateAccountInput,
  UpdateAssetInput,
  UpdateCategoryInput,
  UpdateProfileInput,
  UpdateTransactionInput,
  UpdateTransferInput,
} from './inputs';
import type {
  Account,
  AccountHeaderDto,
  AddChildPreview,
  Asset,
  AssetViewDto,
  BootstrapDto,
  BudgetViewDto,
  Category,
  CommitResult,
  DashboardDto,
  DataDirCandidate,
  DataDirInfo,
  EveryoneDto,
  FutureExpense,
  FxStatus,
  ImportConfig,
  ImportPreview,
  OnboardingResult,
  Profile,
  RateMap,
  ReportDto,
  SettingsMap,
  Transaction,
  TransactionWithMeta,
  UpdateStatus,
} from './records';

/**
 * Every bound operation of the backend, by service: its positional arguments (named) and what it
 * answers. Operations without a result answer null.
 */
export interface Operations {
  App: {
    Bootstrap(): BootstrapDto;
    GetAppVersion(): string;
    SetActiveProfile(profileId: string): null;
    RevealDb(): null;
    OpenSupportEmail(): null;
    GetDataDirInfo(): DataDirInfo;
    /** null when the dialog was cancelled. */
    PickNewDataDir(): DataDirCandidate | null;
    /** The program starts again on the new folder; the page reconnects by itself. */
    ApplyDataDir(dir: string): null;
    ResetDataDir(): null;
  };
  Onboarding: {
    Complete(input: OnboardingInput): OnboardingResult;
  };
  Profiles: {
    List(): Profile[] | null;
    Get(id: string): Profile;
    Create(input: CreateProfileInput): Profile;
    Update(input: UpdateProfileInput): Profile;
    Delete(id: string): null;
  };
  Accounts: {
    ListByProfile(profileId: string): Account[] | null;
    Get(id: string): Account;
    Create(input: CreateAccountInput): Account;
    Update(input: UpdateAccountInput): Account;
    SetArchived(id: string, archived: boolean): Account;
    Delete(id: string): null;
  };
  Assets: {
    ListByProfile(profileId: string): Asset[] | null;
    Get(id: string): Asset;
    Create(input: CreateAssetInput): Asset;
    Update(input: UpdateAssetInput): Asset;
    Delete(id: string): null;
  };
  Categories: {
    ListByProfile(profileId: string): Category[] | null;
    Get(id: string): Category;
    Create(input: CreateCategoryInput): Category;
    Update(input: UpdateCategoryInput): Category;
    Delete(id: string): null;
    PreviewAddChild(parentId: string): AddChildPreview;
  };
  Transactions: {
    ListByAccount(
      accountId: string,
      search: string,
      limit: number,
      offset: number,
    ): Transaction[] | null;
    /** The register's search across every account of the profile, newest first. */
    Search(
      profileId: string,
      text: string,
      limit: number,
      offset: number,
    ): TransactionWithMeta[] | null;
    Get(id: string): TransactionWithMeta;
    Create(input: CreateTransactionInput): Transaction;
    Update(input: UpdateTransactionInput): Transaction;
    Delete(id: string): null;
    MarkReviewed(id: string): null;
    MarkAllReviewed(accountId: string): null;
    CreateBalanceAdjustment(input: CreateBalanceAdjustmentInput): Transaction;
    CreateTransfer(input: CreateTransferInput): null;
    UpdateTransfer(input: UpdateTransferInput): null;
    ConvertToTransfer(input: ConvertToTransferInput): null;
    ConvertTransferToRegular(input: ConvertTransferToRegularInput): null;
    TransferCandidates(id: string): Transaction[] | null;
    LinkTransfer(input: LinkTransferInput): null;
    SplitTransaction(input: SplitTransactionInput): null;
    UpdateSplit(input: SplitTransactionInput): null;
    /** Given the split parent or any of its parts. */
    Unsplit(id: string): null;
    SuggestCategory(profileId: string, party: string, description: string): string | null;
    SuggestTransferCategory(
      profileId: string,
      fromAccountId: string,
      toAccountId: string,
      description: string,
    ): string | null;
    ListParties(profileId: string): string[] | null;
  };
  FutureExpenses: {
    ListByProfile(profileId: string): FutureExpense[] | null;
    Save(input: SaveFutureExpenseInput): FutureExpense;
    Delete(id: string): null;
  };
  Budgets: {
    Get(categoryId: string, year: number, month: number): number;
    Set(categoryId: string, year: number, month: number, amount: number): null;
    ClearAll(profileId: string, year: number, month: number): null;
    CopyFromMonth(
      profileId: string,
      year: number,
      month: number,
      sourceYear: number,
      sourceMonth: number,
    ): null;
    CopyActualsFromMonth(
      profileId: string,
      year: number,
      month: number,
      sourceYear: number,
      sourceMonth: number,
    ): null;
    FillFromAverageSpending(profileId: string, year: number, month: number, months: number): null;
    /** Adds the month's planned amounts to the budgets (twice when called twice). */
    AddPlannedExpenses(profileId: string, year: number, month: number): null;
  };
  Fx: {
    Status(): FxStatus;
    LatestAll(): RateMap | null;
    /** Fetches the rates now (waiting for a refresh already running). */
    Refresh(): FxStatus;
    SetBaseCurrency(code: string): null;
  };
  AppSettings: {
    GetAll(): SettingsMap | null;
    Set(key: string, value: string): null;
  };
  CsvImport: {
    /** The account's saved mapping, or null. */
    GetConfig(accountId: string): ImportConfig | null;
    /** An empty number format takes the user's, an empty sign convention the default one. */
    SaveConfig(config: ImportConfig): null;
    /** The chosen path, or "" when the user cancelled. */
    PickFile(): string;
    /** What the file's content is: "ofx", "qif" or "camt053" (no mapping needed), else "csv". */
    FileFormat(path: string): string;
    /** A mapping proposed from the file, built on the given one. */
    Autodetect(path: string, config: ImportConfig): ImportConfig;
    /** The mapping tried on the file: its first 100 records as stored, counts over all of it. */
    Preview(accountId: string, path: string, config: ImportConfig): ImportPreview;
    /** The file's rows into the account (a CSV file's with its saved mapping); emits "import:progress". */
    Commit(accountId: string, path: string): CommitResult;
  };
  Dashboard: {
    View(profileId: string, year: number, month: number): DashboardDto;
  };
  Reports: {
    CategoryTotals(
      profileId: string,
      start: string,
      end: string,
      categoryIds: string[] | null,
    ): ReportDto;
    /** Asks where to save the page's CSV text and writes it; the path, or "" when cancelled. */
    SaveCsv(defaultName: string, text: string): string;
  };
  BudgetView: {
    View(profileId: string, year: number, month: number): BudgetViewDto;
  };
  AccountView: {
    Header(accountId: string): AccountHeaderDto;
    /** One page of top-level rows, newest first; filter "", "unreviewed" or "uncategorized". */
    Transactions(
      accountId: string,
      search: string,
      filter: string,
      limit: number,
      offset: number,
    ): TransactionWithMeta[] | null;
    /** The offset of a top-level row in its account's unfiltered register. */
    RegisterPosition(transactionId: string): number;
  };
  AssetView: {
    View(assetId: string): AssetViewDto;
  };
  Everyone: {
    View(year: number, month: number): EveryoneDto;
  };
  Updates: {
    /** Never fails: a failed check shows as the state "failed". */
    GetUpdateStatus(force: boolean): UpdateStatus;
    OpenDownloadPage(): null;
  };
}
