#!/bin/sh
# The help sets the tests wrote, read natively: xmllint checks every XML
# file against the structure of its kind (tests/dtd: the system's JavaHelp
# ships no DTDs of its own), then JavaHelp's own classes load each help
# set headlessly: title, home page, contents and index trees whose every
# target leads to a page, and a full-text search.
# javahelp_example_check.sh ARTIFACTS TESTS_DIR JAVAHELP_JAR
set -u
artifacts=$1
tests=$2
jar=$3
status=0

validate() {  # folder name
  for file in "$1/$2.hs:helpset" "$1/$2.jhm:map" "$1/${2}TOC.xml:toc" "$1/${2}Index.xml:index"; do
    path=${file%:*}
    kind=${file##*:}
    if [ ! -f "$path" ]; then
      echo "FAIL: $path is missing"
      status=1
    # xmllint reads a DTD's name as an address, which a folder's blank or
    # letter beyond ASCII spoils: the DTD is named from its own folder.
    elif ! (cd "$tests/dtd" && xmllint --noout --nonet --nowarning --dtdvalid "$kind.dtd" "$path"); then
      echo "FAIL: $path does not match $kind.dtd"
      status=1
    fi
  done
}

check() {  # folder name checks...
  folder=$1
  name=$2
  shift 2
  (cd "$folder" && java -Djava.awt.headless=true -cp "$jar" "$tests/HelpSetCheck.java" "$name.hs" "$@") || status=1
}

example="$artifacts/javahelp_example"
validate "$example" manual_javahelp
check "$example" manual_javahelp title=manual_javahelp home=default.htm root=manual_javahelp \
  "toc=Getting started|Working with projects|Reference|Tessaline on the web" \
  "index=contents tree" \
  "search=licence:Installing Tessaline.htm" "search=shortcuts:Keyboard shortcuts.htm" \
  "list=Installing Tessaline.htm:ol:Run the setup program|Choose the folder|Start Tessapress" \
  "list=Your first project.htm:ul:the chapters|the output engine|page styles"

# A project named "R&D" with a two-level keyword, written by the writers'
# test.
rd="$artifacts/javahelp_rd"
validate "$rd" "R&D"
check "$rd" "R&D" "title=R&D" home=first.htm "root=R&D" "toc=First|Second" "index=Printing|Zebra"

# Helps in other letters, written by the build test: their contents load
# with every chapter, and the search finds words of two and three
# characters of a script written without blanks, inside longer runs.
for kind in russian japanese chinese; do
  validate "$artifacts/javahelp_$kind" manual_javahelp
done
check "$artifacts/javahelp_russian" manual_javahelp root=manual_javahelp \
  "toc=Начало работы|Проекты|Справочник|Tessaline on the web" "search=кислота:Установка.htm"
check "$artifacts/javahelp_japanese" manual_javahelp root=manual_javahelp \
  "toc=はじめに|プロジェクト|リファレンス|Tessaline on the web" \
  "search=監視:インストール.htm" "search=技術者:インストール.htm" "search=情報:インストール.htm" \
  "search=説明:用語集.htm"
check "$artifacts/javahelp_chinese" manual_javahelp root=manual_javahelp \
  "toc=入门|项目|参考|Tessaline on the web" \
  "search=服务:安装.htm" "search=服务器:安装.htm" "search=监控:安装.htm" "search=文件夹:第一个项目.htm"

exit $status
