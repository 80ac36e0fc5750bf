// The files the programs open by name from the program folder (Options
// value ProgramDir) and from the Options folders an installation fills
// (CompanyContent, GlobalCatalogs): one home for their names. The programs
// build their paths from these names, and the check of the program folder
// walks kRuntimeFiles, so a file a program opens is never missing unseen.
#pragma once

namespace tsl::runtime {

// The Options values naming the folders below.
inline constexpr char kProgramDir[] = "ProgramDir";
inline constexpr char kCompanyContent[] = "CompanyContent";
inline constexpr char kGlobalCatalogs[] = "GlobalCatalogs";

// In the program folder.
inline constexpr char kSupportRequestForm[] = "support request form.txt";  // helpdesk's mail body
inline constexpr char kTessapressHelp[] = "Tessapress.chm";
inline constexpr char kDeveloperHelp[] = "Developer.chm";
inline constexpr char kEditorHelp[] = "Editor.chm";
inline constexpr char kAuthorHelp[] = "author.chm";
inline constexpr char kTrovixHelp[] = "Trovix.chm";
inline constexpr char kKitHelp[] = "zep.chm";
inline constexpr char kKitAuthorHelp[] = "author2.chm";  // the kit's help in its authoring personality
inline constexpr char kTrovixManual[] = "Trovix online manual\\default.htm";
inline constexpr char kTrovixFinishPicture[] = "Trovix.gif";
inline constexpr char kBlockExpanded[] = "arrowdn.gif";  // an expand/collapse block's arrows
inline constexpr char kBlockCollapsed[] = "arrowrt.gif";
inline constexpr char kNoImage[] = "no image.gif";  // a picture field whose file is gone
inline constexpr char kHelpdesk[] = "helpdesk.exe";
inline constexpr char kModbase[] = "modbase.dll";
// The print engine's templates (every "*.htm" of the folder) and the logo
// its default settings name.
inline constexpr char kPrintTemplatesFolder[] = "Printer Templates";
inline constexpr char kDefaultPrintTemplate[] = "Printer Templates\\Default printer layout.htm";
inline constexpr char kDefaultPrintLogo[] = "Printer Templates\\Default logo.gif";
// The tracking ActiveX and Java contents' runtime folders, which their
// builds copy into the output whole, and the files in them that the
// contents page names (relative to the folder, as the page names them):
// the control's cabinet, the applet's archive and start class, and the
// applet's cabinet for the Java VMs that read the page's cabbase.
inline constexpr char kControlRuntime[] = "ActiveXTessaline";
inline constexpr char kAppletRuntime[] = "JavaTessaline";
inline constexpr char kControlCabinet[] = "qr.cab";
inline constexpr char kAppletArchive[] = "qr.zip";
inline constexpr char kAppletClass[] = "QRToc.class";
inline constexpr char kAppletCabinet[] = "qr.cab";
// The same files in the program folder, for its check.
inline constexpr char kControlCabinetFile[] = "ActiveXTessaline\\qr.cab";
inline constexpr char kAppletArchiveFile[] = "JavaTessaline\\qr.zip";
inline constexpr char kAppletCabinetFile[] = "JavaTessaline\\qr.cab";

// In the CompanyContent folder: the wizards' pictures and the picture a
// file property without a file stands for.
inline constexpr char kDeveloperStart[] = "developer_start.gif";
inline constexpr char kEditorStart[] = "editor_start.gif";
inline constexpr char kDeveloperFinish[] = "developer_finish.gif";
inline constexpr char kEditorFinish[] = "editor_finish.gif";
inline constexpr char kProjectFinish[] = "project_finish.gif";
inline constexpr char kAuthorFinish[] = "author_finish.gif";
inline constexpr char kPlaceholder[] = "placeholder.gif";

// In the GlobalCatalogs folder: the catalogue a new installation starts
// from (the designer lists every catalogue there; this one ships).
inline constexpr char kFirstGlobalCatalogue[] = "Tessaline.tsk";

struct RuntimeFile {
  const char* option;  // the Options value naming the folder
  const char* name;    // relative to that folder
};

inline constexpr RuntimeFile kRuntimeFiles[] = {
    {kProgramDir, kSupportRequestForm},
    {kProgramDir, kTessapressHelp},
    {kProgramDir, kDeveloperHelp},
    {kProgramDir, kEditorHelp},
    {kProgramDir, kAuthorHelp},
    {kProgramDir, kTrovixHelp},
    {kProgramDir, kKitHelp},
    {kProgramDir, kKitAuthorHelp},
    {kProgramDir, kTrovixManual},
    {kProgramDir, kTrovixFinishPicture},
    {kProgramDir, kBlockExpanded},
    {kProgramDir, kBlockCollapsed},
    {kProgramDir, kNoImage},
    {kProgramDir, kHelpdesk},
    {kProgramDir, kModbase},
    {kProgramDir, kDefaultPrintTemplate},
    {kProgramDir, kDefaultPrintLogo},
    {kProgramDir, kControlCabinetFile},
    {kProgramDir, kAppletArchiveFile},
    {kProgramDir, kAppletCabinetFile},
    {kCompanyContent, kDeveloperStart},
    {kCompanyContent, kEditorStart},
    {kCompanyContent, kDeveloperFinish},
    {kCompanyContent, kEditorFinish},
    {kCompanyContent, kProjectFinish},
    {kCompanyContent, kAuthorFinish},
    {kCompanyContent, kPlaceholder},
    {kGlobalCatalogs, kFirstGlobalCatalogue},
};

// Where the shipped Options folders lie inside the program folder.
inline constexpr char kCompanyContentFolder[] = "CompanyContent";
inline constexpr char kGlobalCatalogsFolder[] = "GlobalCatalogs";

}  // namespace tsl::runtime
