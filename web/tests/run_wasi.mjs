// Runs a WASI command module (a check program of the page's build) in
// Node, with one host folder visible to it, and exits with its status.
//
//   node run_wasi.mjs MODULE.wasm HOST-FOLDER GUEST-FOLDER
import fs from "node:fs";
import { WASI } from "node:wasi";

const [file, hostFolder, guestFolder] = process.argv.slice(2);
const wasi = new WASI({ version: "preview1", args: [file], preopens: { [guestFolder]: hostFolder },
                        returnOnExit: true });
const module = await WebAssembly.compile(fs.readFileSync(file));
// The import object spelled out: Node 18, Debian 12's, has no getImportObject().
const instance = await WebAssembly.instantiate(module, { wasi_snapshot_preview1: wasi.wasiImport });
process.exitCode = wasi.start(instance);
