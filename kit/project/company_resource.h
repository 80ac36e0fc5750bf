// Resource ids of the company projects and documents of the Author
// personality: the two pickers, the new-document dialog and their texts.
#pragma once

#define IDD_COMPANY_PROJECT_PICKER 1373
#define IDD_COMPANY_DOCUMENT_PICKER 1374
#define IDD_NEW_COMPANY_DOCUMENT 1375
#define IDC_COMPANY_PROJECT_TREE 2343
#define IDC_COMPANY_DOCUMENT_TREE 2346
#define IDC_COMPANY_DOCUMENT_NAME 2166
#define IDC_COMPANY_DOCUMENT_TYPE 2349
// The information types of a company document, in combo order.
#define IDS_COMPANY_TYPE_FIRST 4960
#define IDS_COMPANY_TYPE_COUNT 4
#define IDS_COMPANY_DESCRIPTION_MISSING 4964
#define IDS_COMPANY_DOCUMENT_MISSING 4965
#define IDS_COMPANY_DOCUMENT_IN_USE 4966
#define IDS_COMPANY_DOCUMENT_EXISTS 4967
#define IDS_COMPANY_CANT_CREATE 4968
#define IDS_COMPANY_NO_TEMPLATE 4969
