// The Japanese usage texts of the command line.
#include "cli/usage_text.h"

#include "cli/console.h"

namespace tq {
namespace {

// Each command line ends in a newline so that UsageText can use it both in the command's own usage
// and, indented by two spaces, in the full list of commands.
const char kConvertLine[] =
    "tecris2quillo convert [--pattern-folder DIR] [--lock-wait 秒] [-y|--yes] [--json] [-q|--quiet] [--] "
    "変換元フォルダ 変換先フォルダ [ファイル ...]\n";
const char kCheckLine[] =
    "tecris2quillo check [--json] [--pattern-folder DIR] [--] 変換元フォルダ [ファイル ...] | 変換元ファイル\n";
const char kListLine[] = "tecris2quillo list [--why] [--] 変換元フォルダ\n";
const char kSetupLine[] = "tecris2quillo setup [--pattern-folder DIR [--all-users]]\n";
const char kPreviewLine[] =
    "tecris2quillo preview [--pattern-folder DIR] [-o ファイル.svg] [--] ボーリングフォルダ | 変換元ファイル\n";
const char kIndexLine[] =
    "tecris2quillo index [--pattern-folder DIR] [-o ファイル.geojson|.kml|.csv] [--] 変換元フォルダ | 変換先フォルダ\n";
const char kReportLine[] =
    "tecris2quillo report [--pattern-folder DIR] -o ファイル.html [--] 変換元フォルダ [ファイル ...]\n";

const char kPreviewText[] =
    "一本のボーリングの柱状図（表題、深度、層厚、土質の柱状と凡例、土質名とパターンコード、色調、記事、\n"
    "標準貫入試験の表と N 値のグラフ、試料の位置）を A4 の SVG で書き出します（-o がなければ標準出力へ）。\n"
    "変換先のボーリングフォルダからは変換した結果を、変換元ファイルからは check と同じように\n"
    "メモリの中だけで変換した結果を描きます（何も書き込みません）。\n";
const char kPreviewOptions[] = "  -o, --output FILE     SVG をこのファイルに書き出します。\n";
// Exit statuses for preview, shown only in preview's usage.
const char kPreviewExit[] =
    "終了コード: 0 書き出した、2 使い方の誤り、3 変換できないファイル、4 "
    "変換が止まるファイル、または書き込めない出力\n";
const char kIndexText[] =
    "フォルダのボーリングごとに一つの点（識別子、調査件名、緯度・経度の 10 進の度、最も深い層の深度、層の数、\n"
    "標準貫入試験の数、変換元、警告とエラーの件数）を GeoJSON（既定）、KML または CSV で書き出します。\n"
    "形式は -o のファイルの拡張子で決まります（-o がなければ GeoJSON を標準出力へ）。\n"
    "変換元フォルダなら check と同じように読み、変換先フォルダならその下のボーリングフォルダを読みます。\n"
    "座標は調査時の測地系のままです（JGD2000・JGD2011 なら WGS 84 との差は 1 m 以内）。\n"
    "緯度・経度の記載がないボーリングは、GeoJSON と KML には含めず（標準エラーに表示）、CSV には含めます。\n"
    "CSV は Excel で開けるよう BOM 付きの UTF-8 です。\n";
const char kIndexOptions[] = "  -o, --output FILE     このファイルに書き出します（.geojson、.json、.kml、.csv）。\n";
// Exit statuses for index, shown only in index's usage.
const char kIndexExit[] = "終了コード: 0 書き出した、1 ボーリングのないフォルダ、2 使い方の誤り、4 書き込めない出力\n";
const char kReportText[] =
    "変換元ファイルを check と同じように読み、その結果を一つの HTML ファイルにまとめます: 概要、指摘の表\n"
    "（列の見出しで並べ替え、重要度とコードで絞り込み）、位置図、ボーリングごとの柱状図と指摘。\n"
    "スタイル・スクリプト・図はすべてファイルの中にあり、ネットワークもほかのファイルも使わないので、\n"
    "そのままメールで送れます。このファイルのほかは何も書き込みません。\n";
const char kReportOptions[] = "  -o, --output FILE     HTML をこのファイルに書き出します（必須）。\n";
// Exit statuses for report, shown only in report's usage.
const char kReportExit[] = "終了コード: 0 書き出した、2 使い方の誤り、4 書き込めない出力\n";
// Shared by preview, index and report; check writes the same line inside kCheckOptions, below its
// --json text.
const char kLookOptions[] = "  --pattern-folder DIR  PatdatV5.ini の代わりにこのパターンデータフォルダを使います。\n";
// Appended to the usage of check, preview, index and report, the commands that can read without
// the pattern tables.
const char kWithoutSetting[] =
    "パターンデータフォルダの設定がなくても（設定のフォルダに KISHITU.TXT か XKISHITU.TXT がなくても）\n"
    "動きます。そのときは表を使うもの（パターンコード、表に追加される土質名、L2 の名前、色調のコード）を省き、\n"
    "そのことを一度だけ表示します。--pattern-folder のフォルダにそれらの表がなければ止まります。\n";

const char kConvertText[] =
    "変換元フォルダのファイル（省略時は変換できるファイルすべてを名前順に）を変換し、\n"
    "変換先フォルダの下のボーリングごとのフォルダに書き出します。\n";
const char kCheckText[] =
    "変換元ファイルを convert と同じように読み、作者の意図どおりに変換されない可能性のある箇所\n"
    "（指摘）を「ファイル:行: 重要度: 内容 [コード]」の形でファイルごとに表示し、最後に件数を表示します。\n"
    "何も書き込みません（ボーリングフォルダも土質パターン表も）。\n";
// The list of finding codes, grouped by severity, is part of check's usage only; convert's usage
// refers to it through kConvertReports.
const char kCheckCodes[] =
    "指摘のコード:\n"
    "  エラー（そのファイルの変換は中止されます）:\n"
    "    file-refused         ボーリング識別子が読めない（ファイルがない、11 文字でない）\n"
    "    file-stopped         読めない・壊れた変換元ファイル（件数が範囲外、途中で終わっている など）\n"
    "    not-shift-jis        Shift-JIS でない（UTF-8 や UTF-16 の BOM、UTF-8 の文字）\n"
    "    soil-name-comma      土質名にコンマがある（X1.txt の項目がずれるため。「、」などに置き換える）\n"
    "    pattern-code-comma   土質パターン表のパターンコードにコンマか改行がある（X1.txt に書けない）\n"
    "  警告（変換されますが、出力が作者の意図と違う可能性があります）:\n"
    "    not-a-number         数値の項目が数値でない（0 として変換）\n"
    "    number-prefix        数値の後に余分な文字がある（先頭の数値だけを使用）\n"
    "    record-split         1 件のデータが複数の行にまたがっている\n"
    "    extra-fields         行にデータの項目より多くの項目がある\n"
    "    section-passed-over  順序が後のセクションより後ろにあり、変換されないセクション\n"
    "    count-below-rows     見出しの件数を超えてデータが続いている\n"
    "    count-above-rows     見出しの件数よりデータが少なく、後のセクションを読み込んでいる\n"
    "    count-reads-zero     X・Z の見出しの件数が数として読めず 0 件になる\n"
    "    depth-cut            深度の整数部が 4 文字を超え、切り詰められる\n"
    "    title-cut            表題の項目が出力の欄の幅を超え、切り詰められる\n"
    "    title-length         分けて書く表題の項目（コード、角度）の長さが違い、書かれない\n"
    "    invalid-byte         Shift-JIS の文字でないバイトがある\n"
    "    identifier-differs   ボーリング識別子がファイル名の数字と違う\n"
    "    identifier-repeated  同じボーリング識別子のファイルが複数ある\n"
    "    stale-output         以前の変換の出力がボーリングフォルダに残る（convert のみ）\n"
    "    pattern-table-missing  パターンデータフォルダに L2.txt・L4.TXT がなく、その名前・コードを書けない\n"
    "  情報:\n"
    "    kind-skipped         変換の対象でない種別のデータ（読み飛ばし）\n"
    "    soil-name-learned    土質パターン表にない土質名（変換すると表に追加）\n"
    "「-」「－」「*」「/」だけの項目と空欄は「測定していない」として指摘しません。\n";
// The JSON shape shown here has the same keys that CheckJson writes.
const char kCheckOptions[] =
    "  --json                結果を一つの JSON オブジェクトとして標準出力に表示します:\n"
    "                        {\"files\": [{\"file\", \"boring\", \"findings\": [{\"severity\", \"code\", \"line\", "
    "\"message\"}]}]}\n"
    "  --pattern-folder DIR  PatdatV5.ini の代わりにこのパターンデータフォルダを使います。\n";
const char kCheckExit[] =
    "終了コード: 0 指摘なし（情報のみ）、1 警告あり、2 使い方の誤り、4 変換が中止されるファイルあり\n";
const char kListText[] =
    "変換元フォルダの変換できるファイルを一行に一つずつ表示します。\n"
    "--why を付けると、フォルダのすべてのファイルを、変換できない理由とともに表示します。\n";
const char kSetupText[] =
    "パターンデータフォルダを設定ファイル PatdatV5.ini に書き込み、フォルダに表がそろっているか\n"
    "確かめます。フォルダを指定しなければ、二つの設定ファイル（このユーザーの設定、すべてのユーザーの\n"
    "設定）と使う方、今の設定と表の有無を表示します。このユーザーの設定があれば、そちらを使います。\n";

const char kConvertOptions[] =
    "  --pattern-folder DIR  PatdatV5.ini の代わりにこのパターンデータフォルダを使います。\n"
    "  -y, --yes             変換先フォルダがないとき、たずねずに作成します。\n"
    "  --lock-wait 秒        ほかの変換が土質パターン表を使用中のとき、空くまで待つ秒数（既定 30）。\n"
    "  --json                ボーリングごとの変換元・識別子・書き込んだファイル・指摘を JSON で標準出力に表示します。\n"
    "  -q, --quiet           エラーだけを表示します（警告・進行状況・終了時のまとめや、--yes で\n"
    "                        変換先フォルダを作成するときの表示は出しません）。\n";
const char kConvertReports[] =
    "変換中は警告を「ファイル:行: 警告: 内容 [コード]」の形で表示し（変換は続けます）、最後に変換した\n"
    "ボーリングの数、書き込んだファイルの数、指摘の件数を表示します。指摘のコードは check --help を見てください。\n";
const char kSetupOptions[] =
    "  --pattern-folder DIR  このパターンデータフォルダを設定ファイルに書き込みます。\n"
    "  --all-users           このユーザーの設定ではなく、すべてのユーザーの設定に書き込みます（管理者）。\n";
const char kCommonOptions[] =
    "  -h, --help            この使い方を表示します。\n"
    "  --                    これより後の引数は、- で始まっていてもフォルダ名・ファイル名です。\n";

// Only convert's usage mentions where PATADD.txt is created.
const char kPatternAdded[] =
    "土質名を土質パターン表に追加したときの目印 PATADD.txt は、プログラムのフォルダ\n"
    "（TECRIS2QUILLO_PROGRAM_FOLDER があればそのフォルダ）に作成します。\n";
// Ends both convert's usage and the full usage with no topic.
const char kConvertExit[] =
    "終了コード: 0 正常終了、1 確認で中止、2 使い方の誤り、3 変換できないファイル、\n"
    "            4 読めない・壊れた変換元ファイル、または書き込めない出力、\n"
    "            130 Ctrl+C で中止（変換中のファイルまでは変換して止まります）\n";
// Exit statuses for setup, shown only in setup's usage.
const char kSetupExit[] = "終了コード: 0 設定も表もそろっている、1 確認で問題あり、2 使い方の誤り\n";

// Joins the parts in order and adds no separators, so each part carries its own newlines.
std::string Section(std::initializer_list<const char*> parts) {
  std::string text;
  for (const char* part : parts) text += part;
  return text;
}

}  // namespace

// A known topic gives that command's usage: its line, its description, its options, the common
// options, then the shared help texts and its exit statuses. An unknown topic that is not empty
// gives an empty string, and an empty topic gives the full usage.
std::string UsageText(const std::string& topic) {
  if (topic == "convert") {
    return Section({"使い方: ", kConvertLine, "\n", kConvertText, kConvertReports, "\n", kConvertOptions,
                    kCommonOptions, "\n", kFolderHelp, kPatternAdded, "\n", kConvertExit});
  }
  if (topic == "check") {
    return Section({"使い方: ", kCheckLine, "\n", kCheckText, "\n", kCheckOptions, kCommonOptions, "\n", kCheckCodes,
                    "\n", kWithoutSetting, "\n", kFolderHelp, "\n", kCheckExit});
  }
  if (topic == "list") {
    return Section({"使い方: ", kListLine, "\n", kListText, "\n", kCommonOptions, "\n", kFolderHelp});
  }
  if (topic == "preview") {
    return Section({"使い方: ", kPreviewLine, "\n", kPreviewText, "\n", kPreviewOptions, kLookOptions, kCommonOptions,
                    "\n", kWithoutSetting, "\n", kFolderHelp, "\n", kPreviewExit});
  }
  if (topic == "index") {
    return Section({"使い方: ", kIndexLine, "\n", kIndexText, "\n", kIndexOptions, kLookOptions, kCommonOptions, "\n",
                    kWithoutSetting, "\n", kFolderHelp, "\n", kIndexExit});
  }
  if (topic == "report") {
    return Section({"使い方: ", kReportLine, "\n", kReportText, "\n", kReportOptions, kLookOptions, kCommonOptions,
                    "\n", kWithoutSetting, "\n", kFolderHelp, "\n", kReportExit});
  }
  if (topic == "setup") {
    return Section({"使い方: ", kSetupLine, "\n", kSetupText, "\n", kSetupOptions, kCommonOptions, "\n", kFolderHelp,
                    kSettingFileHelp, "\n", kSetupExit});
  }
  if (!topic.empty()) return {};
  // The full usage lists every command line indented by two spaces, adds help and version, and
  // then gives one sentence per command and the shared help texts.
  return Section(
      {"使い方:\n  ",
       kConvertLine,
       "  ",
       kCheckLine,
       "  ",
       kListLine,
       "  ",
       kSetupLine,
       "  ",
       kPreviewLine,
       "  ",
       kIndexLine,
       "  ",
       kReportLine,
       "  tecris2quillo help [コマンド] | --help | --version\n\n",
       "convert  変換元フォルダのファイルを、変換先フォルダの下のボーリングごとのフォルダに変換します。\n"
       "check    変換元ファイルを変換と同じように読み、問題のありそうな箇所を表示します（何も書き込みません）。\n"
       "list     変換元フォルダの変換できるファイルを表示します。\n"
       "setup    パターンデータフォルダを設定します（フォルダを指定しなければ今の設定を表示）。\n"
       "preview  一本のボーリングの柱状図を SVG で書き出します（変換前の変換元ファイルからも）。\n"
       "index    ボーリングの位置を GeoJSON・KML・CSV で書き出します（GIS や表計算ソフトで開けます）。\n"
       "report   確認の結果（概要・指摘・位置図・柱状図）を一つの HTML ファイルにまとめます。\n\n",
       "各コマンドの使い方とオプションは tecris2quillo コマンド --help で表示します。\n\n",
       kFolderHelp,
       kSettingFileHelp,
       "\n",
       kConvertExit});
}

}  // namespace tq
