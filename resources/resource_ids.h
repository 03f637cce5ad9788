/* Resource and control ids, shared by Calc.rc and the program. Plain
   defines, since the resource compiler reads this file too. */
#pragma once

#define IDD_MAIN 101 /* the main dialog's template */
#define IDI_APP 102  /* icon group: 32x32x16, 32x32x256, 48x48x256 */
#define IDA_KEYS 104 /* accelerators: Esc */
#define IDB_SKIN 105 /* the skin under the whole client area */

#define IDM_CLOSE 8 /* the Esc accelerator's command */

#define IDC_INPUT 1000
#define IDC_DEC 1001
#define IDC_HEX 1002
#define IDC_OCT 1003
#define IDC_BIN 1004
#define IDC_EXP 1005
#define IDC_LABEL_DEC 1010
#define IDC_LABEL_HEX 1011
#define IDC_LABEL_OCT 1012
#define IDC_LABEL_BIN 1013
#define IDC_LABEL_EXP 1014

#define IDV_VERSION 1
